/*
 * Checks a figure search expression and turns it into an SQL condition with bound values. Tokenise
 * cuts the text into words, numbers, symbols and a closing End token. Parser builds a FigureNode
 * tree from those tokens by recursive descent, with "or" binding loosest, then "and", then "not",
 * parentheses and single comparisons. AppendSql walks the finished tree left to right, writing
 * parenthesised SQL with "?" placeholders and collecting the values and compared figures in the
 * same order. Every error is a FigureFilterError carrying a 1-based position and a message from
 * the FIGSRCH message group, with English as the fallback.
 */
#include "catalogue/figures/figurefilter.h"

#include "catalogue/figures/figurenames.h"
#include "translation/programmessages.h"

#include <QLocale>

#include <algorithm>

namespace brisel {

// The message is kept as a QString for message(), and also converted to UTF-8 for what() through
// the std::runtime_error base.
FigureFilterError::FigureFilterError(int position, const QString &message)
    : std::runtime_error(message.toStdString()), mPosition(position), mMessage(message)
{
}

namespace {

// The texts of the search in the program language: English when no message table is open (the
// command line).
QString Text(const char *key, const char *english)
{
    // The key picks the text within the FIGSRCH group, and the English text is returned when no
    // table supplies one; callers fill the %1 and %2 markers with arg(), so translations must keep
    // them.
    return GetMessage(QStringLiteral("FIGSRCH"), QLatin1String(key), QString::fromUtf8(english));
}

// A keyword in the program language; the English one is understood in every language.
QString Keyword(const char *english)
{
    // The key is "KW" followed by the English word in upper case, so Keyword("and") looks up
    // KWAND.
    return Text(QByteArray("KW").append(QByteArray(english).toUpper()).constData(), english);
}

// Position counts characters from 1; the End token sits one past the last character, so "the end"
// errors point just after the text.
struct Token {
    enum class Kind { Word, Number, Symbol, End };
    Kind kind;
    QString text;
    int position;  // 1-based
};

bool IsWordStart(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Example: "lor>=80" gives Word "lor" at 1, Symbol ">=" at 4, Number "80" at 6 and End at 8;
// spaces only separate tokens and produce none.
std::vector<Token> Tokenise(const QString &text)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const int position = int(i) + 1;
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            ++i;
        } else if (IsWordStart(c)) {
            const qsizetype start = i;
            while (i < text.size() && (IsWordStart(text[i]) || IsDigit(text[i])))
                ++i;
            tokens.push_back({Token::Kind::Word, text.mid(start, i - start), position});
        } else if (IsDigit(c) || (c == u'.' && i + 1 < text.size() && IsDigit(text[i + 1]))) {
            const qsizetype start = i;
            while (i < text.size() && IsDigit(text[i]))
                ++i;
            if (i < text.size() && text[i] == u'.') {
                ++i;
                while (i < text.size() && IsDigit(text[i]))
                    ++i;
            }
            // A letter, underscore or second dot directly after a number is refused rather than
            // starting a new token, so "12abc" and "1.2.3" fail at the offending character.
            if (i < text.size() && (IsWordStart(text[i]) || text[i] == u'.'))
                throw FigureFilterError(int(i) + 1, Text("NUMCHAR", "unexpected \"%1\" in a number at position %2")
                                                        .arg(text[i]).arg(i + 1));
            tokens.push_back({Token::Kind::Number, text.mid(start, i - start), position});
        } else if (c == u'(' || c == u')' || c == u'-') {
            tokens.push_back({Token::Kind::Symbol, QString(c), position});
            ++i;
        } else if (c == u'<' || c == u'>' || c == u'=' || c == u'!') {
            QString symbol(c);
            // The second character is taken only to form "<=", ">=", "==", "!=" or "<>"; "=>"
            // becomes "=" then ">", which the parser later rejects.
            if (i + 1 < text.size() && (text[i + 1] == u'=' || (c == u'<' && text[i + 1] == u'>')))
                symbol += text[i + 1];
            if (symbol == QLatin1String("!"))
                throw FigureFilterError(position, Text("BANG", "\"!\" without \"=\" at position %1").arg(position));
            tokens.push_back({Token::Kind::Symbol, symbol, position});
            i += symbol.size();
        } else {
            // Printable characters are shown quoted; any other character is shown as U+ and four
            // hex digits.
            const QString shown = c.isPrint() ? u'"' + QString(c) + u'"'
                                              : QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            throw FigureFilterError(position, Text("CHARACTER", "unexpected character %1 at position %2").arg(shown).arg(position));
        }
    }
    // The End token is always last, and the parser only peeks at it and never takes it, so mNext
    // stays inside mTokens.
    tokens.push_back({Token::Kind::End, {}, int(text.size()) + 1});
    return tokens;
}

// A Parser is used once per text: mNext advances through the tokens and mComparisons counts across
// the whole expression.
class Parser {
public:
    explicit Parser(const QString &text) : mTokens(Tokenise(text)) {}

    std::unique_ptr<FigureNode> Parse()
    {
        // Only blanks, or nothing at all, leaves End as the first token.
        if (Peek().kind == Token::Kind::End)
            throw FigureFilterError(1, Text("EMPTY", "the expression is empty"));
        auto node = Expression(0);
        // Tokens left after a complete expression, as in "lor > 5 flux > 3", are an error rather
        // than being ignored.
        if (Peek().kind != Token::Kind::End)
            Fail(Text("ANDOREND", "\"%1\", \"%2\" or the end expected").arg(Keyword("and"), Keyword("or")));
        return node;
    }

private:
    const Token &Peek() const { return mTokens[mNext]; }
    const Token &Take() { return mTokens[mNext++]; }

    // The English word is always accepted as well as the program-language one, in any case.
    bool IsKeyword(const Token &token, const char *keyword) const
    {
        return token.kind == Token::Kind::Word
               && (token.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0
                   || token.text.compare(Keyword(keyword), Qt::CaseInsensitive) == 0);
    }
    bool IsSymbol(const Token &token, const char *symbol) const
    {
        return token.kind == Token::Kind::Symbol && token.text == QLatin1String(symbol);
    }

    // Reports what was expected against the current token without consuming it, and never returns.
    [[noreturn]] void Fail(const QString &expected) const
    {
        const Token &token = Peek();
        const QString found = token.kind == Token::Kind::End ? Text("END", "the end")
                                                             : u'"' + token.text + u'"';
        throw FigureFilterError(token.position,
                                Text("FOUND", "%1 at position %2, found %3").arg(expected).arg(token.position).arg(found));
    }

    std::unique_ptr<FigureNode> Expression(int depth)
    {
        // Or is the loosest level, so "a or b and c" parses as a or (b and c).
        return Chain(FigureNode::Op::Or, "or", depth, [this](int d) { return Term(d); });
    }

    std::unique_ptr<FigureNode> Term(int depth)
    {
        return Chain(FigureNode::Op::And, "and", depth, [this](int d) { return Factor(d); });
    }

    // Repeats of one keyword become a single flat node, so "a and b and c" is one And with three
    // children; a lone operand is returned unwrapped, so And and Or nodes always have at least two
    // children.
    template <typename Operand>
    std::unique_ptr<FigureNode> Chain(FigureNode::Op op, const char *keyword, int depth, Operand operand)
    {
        auto first = operand(depth);
        if (!IsKeyword(Peek(), keyword))
            return first;
        auto node = std::make_unique<FigureNode>();
        node->op = op;
        node->children.push_back(std::move(first));
        while (IsKeyword(Peek(), keyword)) {
            Take();
            node->children.push_back(operand(depth));
        }
        return node;
    }

    std::unique_ptr<FigureNode> Factor(int depth)
    {
        // Depth counts the enclosing "not"s and parentheses; with a limit of 10, the eleventh
        // nested level throws here.
        if (depth > kMaxFigureFilterNesting)
            throw FigureFilterError(Peek().position,
                                    Text("NESTED", "nested too deeply at position %1").arg(Peek().position));
        if (IsKeyword(Peek(), "not")) {
            Take();
            auto node = std::make_unique<FigureNode>();
            node->op = FigureNode::Op::Not;
            node->children.push_back(Factor(depth + 1));
            return node;
        }
        if (IsSymbol(Peek(), "(")) {
            Take();
            // A parenthesised part starts again at "or", so "(a or b) and c" keeps the "or"
            // inside.
            auto node = Expression(depth + 1);
            if (!IsSymbol(Peek(), ")"))
                Fail(Text("PAREN", "\")\" expected"));
            Take();
            return node;
        }
        return Comparison();
    }

    std::unique_ptr<FigureNode> Comparison()
    {
        // A keyword standing where a name should be gets a clear message instead of an
        // unknown-figure error; "not" is already consumed by Factor.
        if (Peek().kind != Token::Kind::Word || IsKeyword(Peek(), "and") || IsKeyword(Peek(), "or")
            || IsKeyword(Peek(), "between"))
            Fail(Text("NAME", "a figure name expected"));
        const Token &name = Take();
        // The count is raised before the name is looked up, so the 201st comparison throws even if
        // its name is unknown.
        if (++mComparisons > kMaxFigureFilterComparisons)
            throw FigureFilterError(name.position, Text("MANY", "more than %1 comparisons at position %2")
                                                       .arg(kMaxFigureFilterComparisons)
                                                       .arg(name.position));
        auto node = std::make_unique<FigureNode>();
        node->figure = FindFigure(name.text);
        if (!node->figure)
            throw FigureFilterError(name.position, Text("UNKNOWN", "unknown figure \"%1\" at position %2; the figures are %3")
                                                       .arg(name.text)
                                                       .arg(name.position)
                                                       .arg(FigureNameList().join(QStringLiteral(", "))));
        // The "and" after the first value belongs to between: in "beam between 20 and 40 and lor >
        // 5" it is consumed here, and only the second "and" joins the two comparisons in Term.
        if (IsKeyword(Peek(), "between")) {
            Take();
            node->op = FigureNode::Op::Between;
            node->value = Value(*node->figure);
            if (!IsKeyword(Peek(), "and"))
                Fail(Text("KEYWORD", "\"%1\" expected").arg(Keyword("and")));
            Take();
            node->upper = Value(*node->figure);
            return node;
        }
        // "=" and "==" give the same Equal, and "<>" and "!=" the same NotEqual.
        static const std::pair<const char *, FigureNode::Op> kOperators[] = {
            {"<", FigureNode::Op::Less},      {"<=", FigureNode::Op::LessEqual}, {">", FigureNode::Op::Greater},
            {">=", FigureNode::Op::GreaterEqual}, {"=", FigureNode::Op::Equal}, {"==", FigureNode::Op::Equal},
            {"<>", FigureNode::Op::NotEqual}, {"!=", FigureNode::Op::NotEqual}};
        for (const auto &[symbol, op] : kOperators) {
            if (IsSymbol(Peek(), symbol)) {
                Take();
                node->op = op;
                node->value = Value(*node->figure);
                return node;
            }
        }
        Fail(Text("COMPARISON", "a comparison (<, <=, >, >=, =, <>, %1) expected after \"%2\"").arg(Keyword("between"), name.text));
    }

    QVariant Value(const FigureName &figure)
    {
        // A class value is a single letter from A to G in either case, stored upper case ("b"
        // becomes "B"); no minus sign is accepted here.
        if (figure.kind == FigureKind::ClassLetter) {
            const Token &token = Peek();
            if (token.kind != Token::Kind::Word || token.text.size() != 1 || token.text.toUpper() < QLatin1String("A")
                || token.text.toUpper() > QLatin1String("G"))
                Fail(Text("CLASS", "a class letter A to G expected for %1").arg(QLatin1String(figure.name)));
            return Take().text.toUpper();
        }
        // The minus is its own token, so "-3" and "- 3" both give -3.
        const bool negative = IsSymbol(Peek(), "-");
        if (negative)
            Take();
        if (Peek().kind != Token::Kind::Number)
            Fail(Text("NUMBER", "a number expected for %1").arg(QLatin1String(figure.name)));
        // The C locale always reads "." as the decimal point, whatever the user's locale.
        const double number = QLocale::c().toDouble(Take().text);
        return negative ? -number : number;
    }

    std::vector<Token> mTokens;
    size_t mNext = 0;
    int mComparisons = 0;
};

// Placeholder count per operator matches the values AppendSql pushes: one for each comparison, two
// for between.
const char *Comparator(FigureNode::Op op)
{
    switch (op) {
    case FigureNode::Op::Less: return " < ?";
    case FigureNode::Op::LessEqual: return " <= ?";
    case FigureNode::Op::Greater: return " > ?";
    case FigureNode::Op::GreaterEqual: return " >= ?";
    case FigureNode::Op::Equal: return " = ?";
    case FigureNode::Op::NotEqual: return " <> ?";
    case FigureNode::Op::Between: return " BETWEEN ? AND ?";
    default: return "";
    }
}

// Example: "lor >= 80 and beam between 20 and 40" gives ((tFigures.FIG_LOR >= ?) AND
// (tFigures.FIG_BEAM0 BETWEEN ? AND ?)) with values 80, 20, 40 and figures lor, beam.
void AppendSql(const FigureNode &node, FigureCondition &condition)
{
    switch (node.op) {
    case FigureNode::Op::And:
    case FigureNode::Op::Or: {
        condition.sql += u'(';
        for (size_t i = 0; i < node.children.size(); ++i) {
            if (i > 0)
                condition.sql += node.op == FigureNode::Op::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
            AppendSql(*node.children[i], condition);
        }
        condition.sql += u')';
        return;
    }
    case FigureNode::Op::Not:
        // NOT wraps exactly one child in its own parentheses, keeping its scope intact inside any
        // AND or OR.
        condition.sql += QStringLiteral("(NOT ");
        AppendSql(*node.children.front(), condition);
        condition.sql += u')';
        return;
    default:
        // The column comes from the fixed list, never from the expression.
        condition.sql += QStringLiteral("(tFigures.") + QLatin1String(node.figure->column)
                         + QLatin1String(Comparator(node.op)) + u')';
        // Figures are compared by column, so beam and beam_c0, which share FIG_BEAM0, are listed
        // only once, under the name met first.
        if (std::none_of(condition.figures.begin(), condition.figures.end(),
                         [&node](const FigureName *figure) { return QLatin1String(figure->column) == QLatin1String(node.figure->column); }))
            condition.figures.push_back(node.figure);
        // Values are appended during the same left-to-right walk that writes the placeholders, so
        // their order matches the "?" in the SQL.
        condition.values << node.value;
        if (node.op == FigureNode::Op::Between)
            condition.values << node.upper;
    }
}

}  // namespace

// Throws FigureFilterError; the temporary Parser lives only for this call.
std::unique_ptr<FigureNode> ParseFigureFilter(const QString &text)
{
    return Parser(text).Parse();
}

// Expects a tree from ParseFigureFilter, since comparison nodes are read through their figure
// pointer.
FigureCondition FigureConditionSql(const FigureNode &node)
{
    FigureCondition condition;
    AppendSql(node, condition);
    return condition;
}

}  // namespace brisel
