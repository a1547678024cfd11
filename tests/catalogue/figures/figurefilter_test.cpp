#include "catalogue/figures/figurefilter.h"
#include "catalogue/products/productlist.h"
#include "catalogue/cataloguefixture.h"
#include "photometry/common/messagesink.h"
#include "translation/programmessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brisel {
namespace {

struct BadExpression {
    const char *text;
    int position;
    const char *message;  // a part of the message
};

// Hostile texts among them: none gets past the parser, so none reaches a statement.
const BadExpression kBadExpressions[] = {
    {"lor >= 80'; DROP TABLE tFigures; --", 10, "unexpected character \"'\" at position 10"},
    {"lor >= 80; DELETE FROM tProdukt", 10, "unexpected character \";\""},
    {"lor >= 80 -- a comment", 11, "\"and\", \"or\" or the end expected at position 11, found \"-\""},
    {"lor >= 80 /* a comment */", 11, "unexpected character \"/\""},
    {"lor >= \"80\"", 8, "unexpected character \"\"\""},
    {"lor >= 80\x01", 10, "unexpected character U+0001"},
    {"PR_QVNO >= 1", 1, "unknown figure \"PR_QVNO\" at position 1; the figures are lor, downward,"},
    {"lor >= 80 or tFigures.FIG_LOR > 1", 22, "unexpected character \".\""},
    {"lor >= 80 or FIG_LOR > 1", 14, "unknown figure \"FIG_LOR\""},
    {"lor 80", 5, "a comparison (<, <=, >, >=, =, <>, between) expected after \"lor\""},
    {"lor >=", 7, "a number expected for lor at position 7, found the end"},
    {"lor >= beam", 8, "a number expected for lor"},
    {"lor = A", 7, "a number expected for lor"},
    {"lef_class = 1", 13, "a class letter A to G expected for lef_class"},
    {"lef_class = H", 13, "a class letter A to G"},
    {"(lor > 1", 9, "\")\" expected at position 9, found the end"},
    {"lor > 1)", 8, "\"and\", \"or\" or the end expected"},
    {"lor between 1 or 2", 15, "\"and\" expected"},
    {"lor > 1 and", 12, "a figure name expected at position 12, found the end"},
    {"and lor > 1", 1, "a figure name expected"},
    {"lor > 1.2.3", 10, "unexpected \".\" in a number at position 10"},
    {"lor > 0x10", 8, "unexpected \"x\" in a number"},
    {"lor ! 1", 5, "\"!\" without \"=\""},
    {"", 1, "the expression is empty"},
    {"   ", 1, "the expression is empty"},
};

TEST(FigureFilterTest, ABadExpressionIsRefusedWithItsPosition)
{
    for (const BadExpression &bad : kBadExpressions) {
        SCOPED_TRACE(bad.text);
        try {
            ParseFigureFilter(QString::fromUtf8(bad.text));
            ADD_FAILURE() << "accepted";
        } catch (const FigureFilterError &error) {
            EXPECT_EQ(error.position(), bad.position);
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(bad.message))) << error.message().toStdString();
        }
    }
}

// With a program language's message table the search takes that language's keywords beside the
// English ones and words its refusals in that language.
TEST(FigureFilterTest, TheProgramLanguageGivesKeywordsAndMessages)
{
    const struct {
        char letter;
        const char *expression;
        const char *bad;
        const char *message;
    } cases[] = {
        {'G', "nicht lor >= 80 und beam zwischen 20 und 40 oder lef_class = b", "lor >= 80 und",
         "Kennzahlname erwartet an Position 14, gefunden: das Ende"},
        {'F', "non lor >= 80 et beam entre 20 et 40 ou lef_class = b", "lor >= 80 ugr_c0",
         "« et », « ou » ou la fin attendu à la position 11, trouvé \"ugr_c0\""},
        {'N', "niet lor >= 80 en beam tussen 20 en 40 of lef_class = b", "beam tussen 20 of 40",
         "\"en\" verwacht op positie 16, gevonden: \"of\""},
        {'S', "no lor >= 80 y beam entre 20 y 40 o lef_class = b", "lor >= x", "se esperaba un número para lor"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.letter);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("KVRLANG.BM") + QLatin1Char(c.letter));
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRISEL_SOURCE_DIR "/resources/KVRLANG.BM") + QLatin1Char(c.letter), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        OpenMessageTable(file, NullMessageSink::Instance());
        EXPECT_EQ(FigureConditionSql(*ParseFigureFilter(QString::fromUtf8(c.expression))).sql.toStdString(),
                  FigureConditionSql(*ParseFigureFilter("not lor >= 80 and beam between 20 and 40 or lef_class = b"))
                      .sql.toStdString());
        try {
            ParseFigureFilter(QString::fromUtf8(c.bad));
            ADD_FAILURE() << "accepted";
        } catch (const FigureFilterError &error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.message))) << error.message().toStdString();
        }
        CloseMessageTable(false);
    }
}

TEST(FigureFilterTest, DeepNestingIsRefusedInsteadOfExhaustingTheStack)
{
    const QString text = QString(100000, u'(') + QStringLiteral("lor > 1") + QString(100000, u')');
    try {
        ParseFigureFilter(text);
        ADD_FAILURE() << "accepted";
    } catch (const FigureFilterError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("nested too deeply"))) << error.message().toStdString();
    }
}

// Beyond what the engines take in a statement: 50 "not"s, 999 comparisons joined by "or".
TEST(FigureFilterTest, ExpressionsBeyondTheEnginesAreRefusedWithThePosition)
{
    QString nots;
    for (int i = 0; i < 50; ++i)
        nots += QStringLiteral("not ");
    QStringList ors;
    for (int i = 0; i < 999; ++i)
        ors << QStringLiteral("lor > %1").arg(i % 10);
    const struct {
        QString text;
        int position;
        QString message;
    } cases[] = {
        {nots + QStringLiteral("lor > 1"), 4 * (kMaxFigureFilterNesting + 1) + 1, QStringLiteral("nested too deeply")},
        {ors.join(QStringLiteral(" or ")), 11 * kMaxFigureFilterComparisons + 1,
         QStringLiteral("more than %1 comparisons at position").arg(kMaxFigureFilterComparisons)},
    };
    for (const auto &c : cases) {
        try {
            ParseFigureFilter(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const FigureFilterError &error) {
            EXPECT_EQ(error.position(), c.position);
            EXPECT_TRUE(error.message().startsWith(c.message)) << error.message().toStdString();
        }
    }
}

TEST(FigureFilterTest, TheConditionNamesFixedColumnsAndBindsEveryValue)
{
    const FigureCondition condition =
        FigureConditionSql(*ParseFigureFilter(QStringLiteral("LOR >= 80 and (beam between 20 and 40.5 or not ugr_c0 > -.5)"
                                                             " or lef_class <= b")));
    EXPECT_EQ(condition.sql, "(((tFigures.FIG_LOR >= ?) AND ((tFigures.FIG_BEAM0 BETWEEN ? AND ?) OR (NOT "
                             "(tFigures.FIG_UGR0 > ?)))) OR (tFigures.FIG_LEF <= ?))");
    EXPECT_EQ(condition.values, (QVariantList{80.0, 20.0, 40.5, -0.5, QStringLiteral("B")}));
}

// A small catalogue whose figures are set by hand: the search alone is under test.
class FigureSearchTest : public test::CatalogueFixture {
protected:
    struct Figures {
        const char *article;
        QVariant lor, ugr, beam, lef, warnings;
        int deleted = 0;
    };

    void SetUp() override
    {
        CatalogueFixture::SetUp();
        const QVariant none;
        const Figures products[] = {
            {"A", 85.0, 18.0, 30.0, "A", 0.0},
            {"B", 80.0, 19.0, 40.0, "B", 1.0},
            {"C", 79.9, 22.0, 20.0, "C", 0.0},
            {"D", 95.0, none, 60.0, none, 2.0},
            {"E", none, none, none, none, none},      // no readable distribution
            {"X", 90.0, 10.0, 30.0, "A", 0.0, 1},     // deleted
        };
        for (const Figures &figures : products) {
            CatalogueRow row{{"PR_QVNO", figures.article}, {"PR_DELE", figures.deleted}};
            const int key = dm->SaveRow(CatalogueTable::Product, row);
            RunSql(dm->MainDB(),
                   QStringLiteral("UPDATE tFigures SET FIG_LOR = ?, FIG_DOWN = ?, FIG_UGR0 = ?, FIG_BEAM0 = ?, FIG_LEF = ?,"
                                  " FIG_WARN = ? WHERE ID_PROD = ?"),
                   {figures.lor, figures.lor.isNull() ? none : QVariant(100.0), figures.ugr, figures.beam,
                    figures.lef.isNull() ? QVariant(QMetaType::fromType<QString>()) : figures.lef, figures.warnings, key});
        }
    }

    QString Search(const QString &expression)
    {
        ProductListOptions options;
        options.figures = FigureConditionSql(*ParseFigureFilter(expression));
        QStringList articles;
        for (const int key : ReadProductListKeys(dm->MainDB(), options))
            articles << test::Value(dm->Connection(), QStringLiteral("SELECT PR_QVNO FROM tProdukt WHERE ID_PROD = ?"), {key})
                            .toString();
        return articles.join(u' ');
    }
};

TEST_P(FigureSearchTest, ExpressionsFindTheProductsWhoseFiguresMeetThem)
{
    const std::pair<const char *, const char *> cases[] = {
        {"lor >= 80 and ugr_c0 <= 19 and beam between 20 and 40", "A B"},
        {"lor > 80", "A D"},
        {"lor = 79.9", "C"},
        {"lor <> 80", "A C D"},
        {"LOR >= 80 AND NOT ugr_c0 > 18", "A"},  // D has no UGR: neither "> 18" nor its "not"
        {"not (lor >= 0)", ""},
        {"beam between 20 and 30 or warnings >= 2", "A C D"},
        {"(lor < 80 or lor > 90) and warnings = 0", "C"},
        {"warnings != 0", "B D"},
        {"downward >= -5", "A B C D"},
        {"lef_class <= B", "A B"},
        {"lef_class between b and c", "B C"},
        {"lor > 1 or lor < 1 or lor = 1", "A B C D"},
    };
    for (const auto &[expression, articles] : cases)
        EXPECT_EQ(Search(QLatin1String(expression)), QLatin1String(articles)) << expression;
}

TEST_P(FigureSearchTest, TheFiguresJoinTheTextFilterAndTheSortOrder)
{
    ProductListOptions options;
    options.figures = FigureConditionSql(*ParseFigureFilter(QStringLiteral("lor >= 80")));
    options.filterText = QStringLiteral("d");
    EXPECT_EQ(ReadProductListKeys(dm->MainDB(), options).size(), 1);
    options.filterText.clear();
    options.descending = true;
    const SqlStatement statement = ProductListSql(dm->Engine(), options);
    QSqlQuery rows = RunSql(dm->MainDB(), statement.sql, statement.values);
    QStringList articles;
    while (rows.next())
        articles << rows.value(1).toString();
    EXPECT_EQ(articles, (QStringList{"D", "B", "A"}));
}

BRISEL_ON_BOTH_ENGINES(FigureSearchTest);

// What the parser takes the engine runs: the deepest nesting in the shapes that nest the
// statement deepest, and the most comparisons in one chain.
TEST_P(FigureSearchTest, TheLargestAcceptedExpressionsRun)
{
    QString andOr = QStringLiteral("lor > 80"), notOr = andOr, nots = andOr;
    for (int i = 0; i < kMaxFigureFilterNesting; ++i) {
        andOr = QStringLiteral("lor > 1 and (beam < 1 or %1)").arg(andOr);
        if (i % 2)
            notOr = QStringLiteral("not (beam < 1 or %1)").arg(notOr);  // two levels
        nots = QStringLiteral("not %1").arg(nots);
    }
    QStringList ors, ands;
    for (int i = 0; i < kMaxFigureFilterComparisons / 2; ++i) {
        ors << QStringLiteral("lor between %1 and 99").arg(84 + i);
        ands << QStringLiteral("beam <> %1").arg(100 + i);
    }
    const std::pair<QString, const char *> cases[] = {
        {andOr, "A D"},
        {notOr, "B C"},
        {nots, "A D"},
        {ors.join(QStringLiteral(" or ")) + QStringLiteral(" and ") + ands.join(QStringLiteral(" and ")), "A D"},
    };
    for (const auto &[expression, articles] : cases)
        EXPECT_EQ(Search(expression), QLatin1String(articles)) << expression.toStdString();
}

}  // namespace
}  // namespace brisel
