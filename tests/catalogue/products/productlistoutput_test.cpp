/*
 * Checks that AppendJsonValue writes each value exactly as QJsonDocument does in compact form. The
 * values cover strings with control characters, quotes and lone surrogates, extreme integers,
 * awkward doubles including NaN and infinity, typed and untyped null variants, bytes and a
 * date-time.
 */
#include "catalogue/products/productlistoutput.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brisel {
namespace {

// What QJsonDocument writes for the value inside an array, without the brackets.
std::string QtJson(const QVariant &value)
{
    const QByteArray element = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    // Wrapping the value in an array lets Qt write it on its own; mid then drops the leading '['
    // and the trailing ']'.
    return element.mid(1, element.size() - 2).toStdString();
}

TEST(ProductListOutput, EveryValueIsWrittenAsQtWritesIt)
{
    QString controls;
    // All 32 control characters, each of which JSON writes escaped.
    for (char16_t c = 0; c < 0x20; ++c)
        controls += QChar(c);
    const QVariant values[] = {
        QString("plain"), QString(""), QString(), controls + QString("\x7f \" \\ / end"),
        QString::fromUtf8("\xc3\xa4 \xe2\x82\xac \xf0\x9f\x92\xa1 \xe4\xb8\xad"),
        QString(QChar(0xD83D)) + "x",           // a high surrogate without its low one
        QString("x") + QChar(0xDC00),           // a low surrogate alone
        QString("end ") + QChar(0xD83D),        // a high surrogate at the end
        0, -1, std::numeric_limits<int>::max(), std::numeric_limits<qlonglong>::min(),
        std::numeric_limits<qlonglong>::max(), 0.1, 1e-7, 2500.125, 1.0 / 3.0, -0.0, 1e21, 9007199254740993.0,
        1e300, std::nan(""), std::numeric_limits<double>::infinity(), true,
        QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<QString>()),
        QVariant(QMetaType::fromType<double>()), QVariant(), QByteArray("bytes"),
        QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC)};
    for (const QVariant &value : values) {
        std::string json;
        AppendJsonValue(json, value);
        // The message names the type and text, so a mismatch shows which value failed.
        EXPECT_EQ(json, QtJson(value)) << value.typeName() << " " << value.toString().toStdString();
    }
}

}  // namespace
}  // namespace brisel
