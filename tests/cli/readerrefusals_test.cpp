// The readers' refusals on stderr of brisel-cli, in the language of --language, with the line.
#include <gtest/gtest.h>

#include "cli/clirun.h"
#include "support/fixturefile.h"

#include <QTemporaryDir>

using brisel::test::Cli;
using brisel::test::CliRun;

namespace {

std::string Changed(std::string bytes, const std::string &from, const std::string &to)
{
    return bytes.replace(bytes.find(from), from.size(), to);
}

// The line that follows a refusal, in each language.
const char *const kNotRead[5] = {"%1: nicht gelesen (kein Leser nimmt die Datei an)",
                                 "%1: not read (no reader accepts it)", "%1 : non lu (aucun lecteur ne l'accepte)",
                                 "%1: niet gelezen (geen lezer aanvaardt het)", "%1: no leído (ningún lector lo acepta)"};

struct RefusalCase {
    const char *name;
    std::string bytes;
    const char *texts[5];  // de, en, fr, nl, es; FILE stands for the file's path
};

// The first `count` lines of a text.
std::string FirstLines(const std::string &text, int count)
{
    size_t end = 0;
    for (int n = 0; n < count; ++n)
        end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

TEST(CliReaderRefusals, InTheChosenLanguageWithTheLine)
{
    using brisel::test::FormatFixture;
    using brisel::test::ReadBytes;
    const std::string tm14 = ReadBytes(FormatFixture("floodlight.cib"));
    const std::string binary = ReadBytes(FormatFixture("record_full.bin"));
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
        {"interval.mqv",
         Changed(ReadBytes(FormatFixture("protocol.mqv")), "*CWINZSED=1;0,345,15", "*CWINZSED=1;0,345,14"),
         {"FILE, Zeile 22: C-Intervall und Anzahl der Ebenen ergeben keinen Vollkreis",
          "FILE, line 22: the C interval and the number of planes do not make the full circle",
          "FILE, ligne 22 : l'intervalle C et le nombre de plans ne font pas le tour complet",
          "FILE, regel 22: het C-interval en het aantal vlakken vormen geen volle cirkel",
          "FILE, línea 22: el intervalo C y el número de planos no forman el círculo completo"}},
        {"header.ltl",
         FirstLines(ReadBytes(FormatFixture("half.ltl")), 2),
         {"FILE, Zeile 2: LTLI-Datei endet im Kopf", "FILE, line 2: LTLI file ends in its header",
          "FILE, ligne 2 : le fichier LTLI se termine dans son en-tête", "FILE, regel 2: LTLI-bestand eindigt in de kop",
          "FILE, línea 2: el archivo LTLI termina en su cabecera"}},
        {"cut.bin",
         binary.substr(0, binary.size() - 4),
         {"FILE: beschädigte binäre Lichtverteilungsdatei (Dateigröße passt nicht zum Kopf)",
          "FILE: damaged binary photometric file (file size does not match its header)",
          "FILE : fichier photométrique binaire endommagé (la taille du fichier ne correspond pas à son en-tête)",
          "FILE: beschadigd binair fotometrisch bestand (bestandsgrootte past niet bij de kop)",
          "FILE: archivo fotométrico binario dañado (el tamaño del archivo no corresponde a su cabecera)"}},
        {"short.lum",
         ReadBytes(FormatFixture("container.lum")).substr(0, 100),
         {"FILE: beschädigte LUM-Datei (Datei zu kurz)", "FILE: damaged LUM file (file is short)",
          "FILE : fichier LUM endommagé (fichier trop court)", "FILE: beschadigd LUM-bestand (bestand te kort)",
          "FILE: archivo LUM dañado (archivo demasiado corto)"}},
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
            EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(kNotRead[language]).arg(QString::fromStdString(path))))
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

// check, convert and catalogue import refuse a file in the language of --language too, and say
// so in it.
TEST(CliReaderRefusals, EveryCommandThatReadsFilesTakesTheMessageLanguage)
{
    const std::string path = brisel::test::WriteTempFile(
        "header.ltl", FirstLines(brisel::test::ReadBytes(brisel::test::FormatFixture("half.ltl")), 2));
    const QString file = QString::fromStdString(path);
    QTemporaryDir dir;
    ASSERT_EQ(Cli({"catalogue", "init", dir.filePath("BRSL32.MDB")}).code, 0);
    const struct {
        QStringList call;
        const char *result;
    } cases[] = {
        {{"check", file}, kNotRead[0]},
        {{"convert", file, "--to", "ldt", "-o", dir.filePath("out.ldt")}, kNotRead[0]},
        {{"catalogue", "import", dir.filePath("BRSL32.MDB"), file}, "%1: nicht importiert"},
    };
    for (const auto &[call, result] : cases) {
        const CliRun run = Cli(call + QStringList{"--language", "de"});
        EXPECT_NE(run.code, 0) << call.front().toStdString();
        const QString err = QString::fromUtf8(run.err);
        EXPECT_TRUE(err.contains(file + ", Zeile 2: LTLI-Datei endet im Kopf\n")) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(result).arg(file))) << err.toStdString();
    }
}

}  // namespace
