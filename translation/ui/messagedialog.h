// MessageDialog: the program's message boxes. Modal, centred on the screen: the icon of the kind,
// the text as plain text wrapped at half the screen width, one row of equally wide buttons.
// Escape and closing the box press the cancel button; a button's letter presses it with or
// without Alt (Y, N, C, A in English).
#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <vector>

class QPushButton;

namespace brisel {

enum class MsgButton { Ok, Yes, No, Cancel, All };

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Information, Error, Confirmation };

    // buttons: in the order shown; the first is the default button.
    MessageDialog(Kind kind, const QString &text, const std::vector<MsgButton> &buttons, MsgButton cancelButton);

    MsgButton Result() const { return mResult; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void AssignLetterKeys(const std::vector<QPushButton *> &buttons);

    QHash<QChar, QPushButton *> mLetterKeys;
    MsgButton mResult;
    MsgButton mCancel;
};

// Information and error: OK.
void InfoMessage(const QString &text);
void ErrorMessage(const QString &text);
// Yes, No, Cancel; only Yes proceeds.
MsgButton ConfirmMessage(const QString &text);
// Yes, No, Cancel, All.
MsgButton ConfirmAllMessage(const QString &text);

}  // namespace brisel
