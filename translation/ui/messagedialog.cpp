/*
 * Builds and runs the program's message boxes: Run constructs a MessageDialog, executes it modally
 * and returns the button pressed. The constructor chooses the icon and title by kind and sizes
 * everything in dialog units of the font. It switches to a scroll area for very tall text. Letter
 * keys reach buttons through mLetterKeys, and reject turns Escape or closing into the cancel
 * button.
 */
#include "translation/ui/messagedialog.h"

#include "translation/ui/platformtexts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace brisel {

namespace {

QString Caption(MsgButton button)
{
    switch (button) {
    case MsgButton::Ok: return PlatformTextOf(PlatformText::Ok);
    case MsgButton::Yes: return PlatformTextOf(PlatformText::Yes);
    case MsgButton::No: return PlatformTextOf(PlatformText::No);
    case MsgButton::Cancel: return PlatformTextOf(PlatformText::Cancel);
    case MsgButton::All: return PlatformTextOf(PlatformText::All);
    }
    return {};
}

// Object names stay the same in every caption language, so buttons can be found by name.
const char *ButtonName(MsgButton button)
{
    switch (button) {
    case MsgButton::Ok: return "OK";
    case MsgButton::Yes: return "Yes";
    case MsgButton::No: return "No";
    case MsgButton::Cancel: return "Cancel";
    case MsgButton::All: return "All";
    }
    return "";
}

MsgButton Run(MessageDialog::Kind kind, const QString &text, const std::vector<MsgButton> &buttons,
              MsgButton cancelButton)
{
    MessageDialog box(kind, text, buttons, cancelButton);
    box.exec();
    // mResult starts as the cancel button and is set by a button click or by reject.
    return box.Result();
}

}  // namespace

MessageDialog::MessageDialog(Kind kind, const QString &text, const std::vector<MsgButton> &buttons,
                           MsgButton cancelButton)
    : mResult(cancelButton), mCancel(cancelButton)
{
    setModal(true);
    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxInformation;
    PlatformText title = PlatformText::Information;
    if (kind == Kind::Error) {
        icon = QStyle::SP_MessageBoxCritical;
        title = PlatformText::Error;
    } else if (kind == Kind::Confirmation) {
        icon = QStyle::SP_MessageBoxQuestion;
        title = PlatformText::Confirm;
    }
    setWindowTitle(PlatformTextOf(title));

    // Dialog units of the message font: a quarter of the average character width across,
    // an eighth of the line height down.
    const QFontMetrics metrics(font());
    // For example, with an average character width of 8 and a line height of 16, across(8) and
    // down(8) are both 16 pixels; integer division truncates.
    const auto across = [&](int units) { return units * metrics.averageCharWidth() / 4; };
    const auto down = [&](int units) { return units * metrics.height() / 8; };

    auto *iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("Image"));
    iconLabel->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
    iconLabel->setAlignment(Qt::AlignTop);

    auto *message = new QLabel(this);
    message->setObjectName(QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setText(text);
    const QScreen *screen = QApplication::primaryScreen();
    const int halfScreen = screen ? screen->availableGeometry().width() / 2 : 640;
    message->setMaximumWidth(halfScreen);
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The minimum width is the widest unwrapped line, capped at half the screen. For example, a
    // 300-pixel line on a 1920-pixel-wide screen keeps the label at least 301 wide.
    message->setMinimumWidth(std::min(halfScreen, widest + 1));

    // A long report (one line per file of a batch) scrolls within half the screen's height.
    QWidget *textArea = message;
    const int maxTextHeight = screen ? screen->availableGeometry().height() / 2 : 480;
    // Only newline-separated lines are counted, not lines added by wrapping. For example, 60 lines
    // at a spacing of 18 give 1080, which is more than the 540 of a 1080-high screen, so the text
    // scrolls.
    if ((text.count(u'\n') + 1) * metrics.lineSpacing() > maxTextHeight) {
        auto *scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("MessageScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(message);
        // The width includes the scroll bar, so the bar does not narrow the text and cause new
        // wraps.
        scroll->setFixedSize(message->minimumWidth() + scroll->verticalScrollBar()->sizeHint().width(), maxTextHeight);
        textArea = scroll;
    }

    auto *top = new QHBoxLayout;
    top->setSpacing(across(8));
    top->addWidget(iconLabel);
    top->addWidget(textArea, 1);

    auto *row = new QHBoxLayout;
    row->setSpacing(across(4));
    row->addStretch(1);
    std::vector<QPushButton *> pushButtons;
    int width = across(50);
    for (const MsgButton button : buttons) {
        auto *push = new QPushButton(Caption(button), this);
        push->setObjectName(QLatin1String(ButtonName(button)));
        // No button becomes default through focus; the first button is made default explicitly
        // below.
        push->setAutoDefault(false);
        connect(push, &QPushButton::clicked, this, [this, button] {
            mResult = button;
            accept();
        });
        // All buttons share one width: at least 50 dialog units, and wider when a caption plus 8
        // pixels needs more.
        width = std::max(width, push->fontMetrics().horizontalAdvance(push->text()) + 8);
        pushButtons.push_back(push);
        row->addWidget(push);
    }
    for (QPushButton *push : pushButtons)
        push->setFixedSize(width, std::max(down(14), push->sizeHint().height()));
    if (!pushButtons.empty()) {
        pushButtons.front()->setDefault(true);
        pushButtons.front()->setFocus();
    }
    AssignLetterKeys(pushButtons);
    row->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(across(8), down(8), across(8), down(8));
    layout->setSpacing(down(10));
    layout->addLayout(top);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Centred on the screen, not on a parent window.
    if (screen) {
        // The size is fixed first, so rect() is final before centring.
        adjustSize();
        move(screen->availableGeometry().center() - rect().center());
    }
}

// A plain letter presses a button as Alt with it does: the caption's mnemonic letter, else its
// first letter when no other button has taken that one.
void MessageDialog::AssignLetterKeys(const std::vector<QPushButton *> &buttons)
{
    // In mnemonic mode this returns the character after '&'; otherwise it returns the first
    // character of a caption without '&'. For example, "&Yes" gives Y only in the first pass.
    const auto letter = [](const QString &caption, bool mnemonic) -> QChar {
        const qsizetype amp = caption.indexOf(u'&');
        if (mnemonic)
            return amp >= 0 && amp + 1 < caption.size() ? caption[amp + 1].toUpper() : QChar();
        return amp < 0 && !caption.isEmpty() ? caption[0].toUpper() : QChar();
    };
    // All mnemonic letters are claimed before any first letters, so a first letter never takes
    // another button's mnemonic.
    for (const bool mnemonic : {true, false})
        for (QPushButton *button : buttons) {
            const QChar key = letter(button->text(), mnemonic);
            // The first button to claim a letter keeps it. For example, with "Cancel" and "Close"
            // and no ampersands, C goes to whichever is shown first.
            if (key.isLetter() && !mLetterKeys.contains(key))
                mLetterKeys.insert(key, button);
        }
}

void MessageDialog::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const QString text = event->text();
    // Shift is allowed and the text is upper-cased, so both cases of a letter work.
    if ((modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) && text.size() == 1) {
        if (QPushButton *button = mLetterKeys.value(text[0].toUpper())) {
            button->click();
            return;
        }
    }
    // Other keys, Escape among them, go to QDialog, whose Escape handling calls reject.
    QDialog::keyPressEvent(event);
}

void MessageDialog::reject()
{
    // Setting the result before closing makes Run report the cancel button.
    mResult = mCancel;
    QDialog::reject();
}

void InfoMessage(const QString &text)
{
    Run(MessageDialog::Kind::Information, text, {MsgButton::Ok}, MsgButton::Ok);
}

void ErrorMessage(const QString &text)
{
    Run(MessageDialog::Kind::Error, text, {MsgButton::Ok}, MsgButton::Ok);
}

MsgButton ConfirmMessage(const QString &text)
{
    return Run(MessageDialog::Kind::Confirmation, text, {MsgButton::Yes, MsgButton::No, MsgButton::Cancel},
               MsgButton::Cancel);
}

MsgButton ConfirmAllMessage(const QString &text)
{
    return Run(MessageDialog::Kind::Confirmation, text,
               {MsgButton::Yes, MsgButton::No, MsgButton::Cancel, MsgButton::All}, MsgButton::Cancel);
}

}  // namespace brisel
