// Words that only one of the program's languages uses: a text of another language that holds
// one was left untranslated. Header only: the window and the command-line tests use it.
#pragma once

#include <QRegularExpression>
#include <QStringList>

namespace brisel::test {

// Languages as the program numbers them: 0 German, 1 English, 2 French, 3 Dutch, 4 Spanish.
// German words, less those the program's language shares (Dutch "Wand", "automatisch").
inline QStringList GermanOnlyWords(int language)
{
    QStringList words = {
        "anzeigen", "bearbeiten", "ändern", "Datei", "Dateien", "automatisch", "Klasse", "Bestückung", "Einstellungen",
        "Leuchte", "Lichtstärkeverteilung", "für", "Maximalwert", "Straßenbelag", "Anstellwinkel", "Verminderungsfaktor",
        "wie", "Lichtpunktabstand", "Beobachter", "Abbruch", "löschen", "Hersteller", "Decke", "Boden", "Wand",
        "Bezugsebene", "Defaultabstand", "Strg", "Entf", "Einfg"};
    if (language == 3)
        for (const char *shared : {"Wand", "automatisch"})
            words.removeAll(QString::fromUtf8(shared));
    return words;
}

// English words, and for each other language those of them it uses too.
inline QStringList EnglishOnlyWords(int language)
{
    QStringList words = {"the", "of", "and", "or", "file", "files", "show", "edit", "refresh", "class", "copy",
                         "inherit", "delete", "insert", "manufacturer", "settings", "luminaire", "change", "abort",
                         "cancel", "diagram", "angle", "height", "width", "length", "select", "save", "print",
                         "folder", "directory", "language", "observer", "spacing", "illuminance", "luminance",
                         "distribution", "maintenance", "rotation", "symmetry", "asymmetric", "asymetric", "ratings",
                         "rating", "limit", "found", "expected", "output", "ratio", "intensity", "position", "go", "up", "dn",
                         "max", "Ctrl", "Del", "Ins", "PgUp", "PgDown"};
    static const QStringList shared[] = {
        {"max"},
        {},
        {"distribution", "luminance", "luminaire", "maintenance", "change", "angle", "position", "rotation", "max", "Ctrl"},
        {"of", "diagram", "max", "Ctrl", "Ins", "Del"},
        {"max", "Ctrl"},
    };
    for (const QString &word : shared[language])
        words.removeAll(word);
    return words;
}

// The texts of `texts` shown in `language` that hold a word of another language, or a character
// decoded twice ("Ã¼", "Â°"). Whole words; the key names (capitalised) by case.
inline QStringList ForeignWords(const QStringList &texts, int language)
{
    struct List {
        QStringList words;
        bool ignoreCase;
    };
    std::vector<List> lists;
    if (language != 0)
        lists.push_back({GermanOnlyWords(language), false});
    if (language != 1)
        lists.push_back({EnglishOnlyWords(language), true});
    const auto foreignWord = [&lists](const QString &text) -> QString {
        for (const List &list : lists)
            for (const QString &word : list.words) {
                QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
                // Key names are matched by their case: "ins" and "del" are words of other languages.
                if (list.ignoreCase && word.front().isLower())
                    options |= QRegularExpression::CaseInsensitiveOption;
                if (text.contains(QRegularExpression("\\b" + QRegularExpression::escape(word) + "\\b", options)))
                    return word;
            }
        return {};
    };
    QStringList found;
    for (const QString &text : texts) {
        if (text.contains(QChar(0xC3)) || text.contains(QChar(0xC2)))
            found << text;
        else if (const QString word = foreignWord(text); !word.isEmpty())
            found << text + " (" + word + ")";
    }
    return found;
}

}  // namespace brisel::test
