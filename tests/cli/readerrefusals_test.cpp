// The readers' refusals on stderr of brisel-cli, in the language of --language, with the line.
#include <gtest/gtest.h>

#include "cli/clirun.h"
#include "support/fixturefile.h"

using brisel::test::Cli;
using brisel::test::CliRun;

namespace {

std::string Changed(std::string bytes, const std::string &from, const std::string &to)
{
    return bytes.replace(bytes.find(from), from.size(), to);
}

struct RefusalCase {
    const char *name;
    std::string bytes;
    const char *texts[5];  // de, en, fr, nl, es; FILE stands for the file's path
};

TEST(CliReaderRefusals, InTheChosenLanguageWithTheLine)
{
    const std::string tm14 = brisel::test::ReadBytes(brisel::test::FormatFixture("floodlight.cib"));
    const std::vector<RefusalCase> cases = {
        {"isym.ldt",
         "x\n1\n7\n1\n0\n19\n5\n",
         {"Symmetriekennzahl Isym 7 nicht in 0..4 (FILE, Zeile 3)",
          "symmetry indicator Isym 7 not in 0..4 (FILE, line 3)",
          "indicateur de symétrie Isym 7 hors de 0..4 (FILE, ligne 3)",
          "symmetrie-indicator Isym 7 niet in 0..4 (FILE, regel 3)",
          "indicador de simetría Isym 7 fuera de 0..4 (FILE, línea 3)"}},
        {"ityp.ldt",
         "x\none\n",
         {"Typkennzahl Ityp ist keine Zahl (FILE, Zeile 2)",
          "type indicator Ityp cannot be read as a number (FILE, line 2)",
          "indicateur de type Ityp n'est pas un nombre (FILE, ligne 2)",
          "type-indicator Ityp is geen getal (FILE, regel 2)",
          "indicador de tipo Ityp no es un número (FILE, línea 2)"}},
        {"angle.ies",
         "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 3 1 1 2 0 0 0\n1 1 10\n0 45 x9\n0\n1 2 3\n",
         {"FILE, Zeile 5: \"x9\" ist keine Zahl (vertikale Winkel)",
          "FILE, line 5: \"x9\" in the vertical angles is no number",
          "FILE, ligne 5 : « x9 » n'est pas un nombre (angles verticaux)",
          "FILE, regel 5: \"x9\" in de verticale hoeken is geen getal",
          "FILE, línea 5: «x9» no es un número (ángulos verticales)"}},
        {"intensity.cib",
         Changed(tm14, " 35", " x5"),
         {"FILE, Zeile 18: \"x5\" ist keine Zahl (Lichtstärken)",
          "FILE, line 18: \"x5\" in the intensities is no number",
          "FILE, ligne 18 : « x5 » n'est pas un nombre (intensités)",
          "FILE, regel 18: \"x5\" in de lichtsterkten is geen getal",
          "FILE, línea 18: «x5» no es un número (intensidades)"}},
        {"short.cib",
         tm14.substr(0, tm14.size() - 4),
         {"FILE, Zeile 12: die Datei enthält 28 Zahlen nach dem Kopf, 5 x 4 Winkel brauchen 29",
          "FILE, line 12: the file holds 28 numbers after the header, 5 x 4 angles need 29",
          "FILE, ligne 12 : le fichier contient 28 nombres après l'en-tête, 5 x 4 angles en demandent 29",
          "FILE, regel 12: het bestand bevat 28 getallen na de kop, 5 x 4 hoeken vragen er 29",
          "FILE, línea 12: el archivo contiene 28 números tras la cabecera, 5 x 4 ángulos necesitan 29"}},
    };
    const char *languages[5] = {"de", "en", "fr", "nl", "es"};
    for (const RefusalCase &c : cases) {
        const std::string path = brisel::test::WriteTempFile(c.name, c.bytes);
        for (int language = 0; language < 5; ++language) {
            QString text = QString::fromUtf8(c.texts[language]);
            text.replace(QStringLiteral("FILE"), QString::fromStdString(path));
            const CliRun run = Cli({"info", QString::fromStdString(path), "--language", languages[language]});
            EXPECT_EQ(run.code, 1) << c.name;
            EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("brisel-cli: ") + text + u'\n'))
                << c.name << ' ' << languages[language] << ": " << run.err.constData();
        }
        // Without --language: English, the built-in texts.
        const CliRun english = Cli({"info", QString::fromStdString(path)});
        EXPECT_TRUE(english.err.contains(
            ("brisel-cli: "
             + QString::fromUtf8(c.texts[1]).replace(QStringLiteral("FILE"), QString::fromStdString(path)))
                .toUtf8()))
            << c.name << ": " << english.err.constData();
    }
}

}  // namespace
