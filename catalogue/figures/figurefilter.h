// The search by figures: an expression such as
//     lor >= 80 and ugr_c0 <= 19 and beam between 20 and 40
// is parsed into a tree and turned into a condition on tFigures whose values are all bound.
// Nothing of the expression's text reaches the SQL: names become columns of the fixed list
// (figurenames.h), numbers and class letters become bound values.
//
//     expression := term { "or" term }
//     term       := factor { "and" factor }
//     factor     := "not" factor | "(" expression ")" | NAME comparison
//     comparison := ( "<" | "<=" | ">" | ">=" | "=" | "<>" | "!=" ) VALUE
//                 | "between" VALUE "and" VALUE
//     VALUE      := a number (12, -3, 0.5, .5) or, for lef_class, a letter A to G
//
// Words compare without regard to case. A product without the figure (NULL) matches no
// comparison, and so neither its "not".
//
// An expression is at most kMaxFigureFilterNesting "not"s and parentheses deep and holds at most
// kMaxFigureFilterComparisons comparisons: what every catalogue engine takes in its statements.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <stdexcept>
#include <vector>

namespace brisel {

struct FigureName;

inline constexpr int kMaxFigureFilterNesting = 10;
inline constexpr int kMaxFigureFilterComparisons = 200;

// A bad expression: the message names the position (1 = first character).
class FigureFilterError : public std::runtime_error {
public:
    FigureFilterError(int position, const QString &message);
    int position() const { return mPosition; }
    const QString &message() const { return mMessage; }

private:
    int mPosition;
    QString mMessage;
};

struct FigureNode {
    enum class Op { And, Or, Not, Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual, Between };
    Op op = Op::And;
    const FigureName *figure = nullptr;        // comparisons
    QVariant value, upper;                     // comparisons; upper: between
    std::vector<std::unique_ptr<FigureNode>> children;  // and, or: two or more; not: one
};

// Throws FigureFilterError. An expression of nothing but spaces is an error too.
std::unique_ptr<FigureNode> ParseFigureFilter(const QString &text);

// The condition in SQL, columns qualified with tFigures, and its values in order; the figures
// it compares, each column once, in the order the expression names them.
struct FigureCondition {
    QString sql;
    QVariantList values;
    std::vector<const FigureName *> figures = {};
};
FigureCondition FigureConditionSql(const FigureNode &node);

}  // namespace brisel
