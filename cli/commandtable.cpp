// The command table of brisel-cli: every command and subcommand is one row, read by the parser
// (cli/cliparser.h), by the program's --help and by each command's --help.
//
// Adding a command: write its function `int RunX(const CliCall &call)` in its own file
// (cli/xcommand.cpp), declare it in cli/clicommand.h and add its row below. A subcommand of a
// group is named "GROUP SUBCOMMAND" ("calc ugr"); the group is a row of kGroups. The parser has
// checked the options, the required ones and the number of operands before the function runs;
// the function checks the values (call.UsageError names a wrong one and returns exit code 2).
// The README's brisel-cli section is the program's --help (a test compares them).
#include "cli/clicommand.h"
#include "cli/convertoptions.h"
#include "cli/interpolationoption.h"
#include "cli/roadoptions.h"

#include <vector>

namespace brisel::cli {

namespace {

// An empty value placeholder makes --json a flag, and the remaining fields keep their defaults:
// not required, no range, no choices. The same object goes into many rows, so a change to its help
// text changes it in every command that lists it.
const CliOption kJson{"--json", {}, "JSON instead of text"};
// A flag. RunCombine, for one, passes call.Has("--force") to KeepsExistingFile, which keeps an
// existing file when the flag is absent.
const CliOption kForce{"--force", {}, "overwrite an existing file"};
// Two options share the name --language with different help. This one belongs to the commands that
// read photometric files, for their reading messages. oneOfWords stays false, so the parser does
// not restrict the value to the placeholder's words; those words only appear in the help, and the
// command checks the value.
const CliOption kMessageLanguage{"--language", "de|en|fr|nl|es",
                                 "language of the messages on a file that cannot be read (default en)"};
// The --language of the drawing commands (render, datasheet, catalogue render): the same name and
// placeholder as kMessageLanguage, but about titles and captions.
const CliOption kLanguage{"--language", "de|en|fr|nl|es",
                          "language of the titles and captions (default: that of --settings, else en)"};

constexpr ValueRange kLampFluxRange{0.01, 1e7};  // lm
// Shared by kDpi and by the separate --dpi option of catalogue render. Both help texts spell out
// "10 to 2400", so changing these bounds needs both texts changed as well.
constexpr ValueRange kDpiRange{10, 2400};
// Positional fields: value "N", help, required false, kDpiRange, whole true. The parser therefore
// refuses 300.5 as well as 5 or 3000. No default is stored in the option; the 300 in the help has
// to agree with what the command uses when --dpi is absent.
const CliOption kDpi{"--dpi", "N", "resolution of a PNG or JPEG file, 10 to 2400 (default 300)", false, kDpiRange, true};
// The same bounds are written out in kPngSize's help ("16 to 4096"), so a change here needs that
// text changed too.
constexpr ValueRange kPngSizeRange{16, 4096};
// Listed only by render, next to kDpi. With whole set, a size such as 512.5 is refused, and 8 or
// 5000 fall outside the range.
const CliOption kPngSize{"--size", "PIXELS",
                         "a PNG file whose longer side has this many pixels, 16 to 4096, instead of --dpi (the "
                         "file managers' thumbnails)",
                         false, kPngSizeRange, true};
// Metres for each coordinate of calc illuminance --at. Its placeholder "X,Y" makes the parser take
// two numbers per value, each between -10000 and 10000 and not necessarily whole. So "3.5,-2"
// passes, while "3.5" alone or "1,2,3" is refused. The option may be repeated, and Values returns
// every point in order.
constexpr ValueRange kFloorPointRange{-10000, 10000};  // m
// With whole set, --max-pages takes 1 to 1000000, so 0 or 2.5 is refused before render or
// datasheet runs.
constexpr ValueRange kMaxPagesRange{1, 1000000};
// Listed by render and datasheet. The default of 100 exists only in the help text, so it has to
// match what those commands use when the option is absent.
const CliOption kMaxPages{"--max-pages", "N",
                          "the most pages of an intensity table written; above them nothing is written (default 100)",
                          false, kMaxPagesRange, true};

// The options of the conversion with output first after --to and more at the end.
std::vector<CliOption> WithConvertOptions(CliOption output, std::vector<CliOption> more)
{
    // ConvertOptions() has to return at least one option (the --to named above): begin() + 1 is a
    // valid position only when the vector is not empty.
    std::vector<CliOption> options = ConvertOptions();
    // For convert the output option is -o OUT, a folder when several files are given; for
    // catalogue convert it is -o FOLDER. Placing it second keeps it next to --to, ahead of the
    // remaining conversion options.
    options.insert(options.begin() + 1, std::move(output));
    // The extra options are copied after all conversion options. For example, convert ends with
    // --force and --language, and catalogue convert ends with --keys, --filter and --force.
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// Called once, from CliCommands. The option lists and placeholders that come from functions
// (ConvertOptions, RoadCommandOptions, RenderDiagramNames, CatalogueRenderDiagramNames,
// DatasheetPageNames) are therefore computed at that first call, not as constants.
std::vector<CliCommand> MakeCommands()
{
    // Each row gives, in order, the name, the operands shown in the usage line, the fewest and
    // most operands (-1: no limit), the options, the summary and the function. The run function
    // relies on these counts: combine's 2, 2 lets RunCombine read Operands()[0] and [1] unchecked,
    // and its required -o lets it dereference call.Value("-o"). datasheet's 0, 1 makes FILE
    // optional, so its function must cope with no operand. catalogue render's --diagram sets
    // choices, since its placeholder KIND[,KIND...] names no kinds for the completion.
    return {
        {"info", "FILE...", 1, -1,
         {kJson, kInterpolationOption, kQuadraticOption, kMessageLanguage},
         "format, grid, symmetry and evaluated values (flux, light output ratio, zones, CIE flux code, maximum) "
         "of each file, and its ratings at the flux and wattage of its first lamp set: the BUG zone lumens (BL ... "
         "UH) and rating, the EU energy class with eta_tm (none without a wattage) and, for a floodlight in B "
         "photometry, the NEMA beam types; --json gives one object per file (an array for several files). GLDF containers (FILE.gldf) "
         "give their product, variants and photometries",
         RunInfo},
        {"check", "FILE...", 1, -1,
         {kJson, {"--severity", "note|warning|error", "only findings of this severity or a higher one (default note)"},
          kMessageLanguage},
         "the data checks of each file: header values against the intensities, uplight, nadir, symmetry, grid, "
         "dimensions and lamp efficacy, one line per finding (FILE: SEVERITY RULE: message); exit code 1 when a "
         "file has an error",
         RunCheck},
        {"convert", "FILE...", 1, -1,
         WithConvertOptions({"-o", "OUT", "the file written; a folder when several files are given", true},
                            {kForce, kMessageLanguage}),
         "writes each file in another format, prepared as the conversion of catalogue products does; "
         "existing files are kept unless --force is given",
         RunConvert},
        {"combine", "LOWER UPPER", 2, 2,
         {{"-o", "OUT", "the EULUMDAT file written", true},
          {"--lower-flux", "LM", "lamp flux of LOWER (default: its lamp set 1, 1000 lm when none)", false, kLampFluxRange},
          {"--upper-flux", "LM", "lamp flux of UPPER (default: its lamp set 1, 1000 lm when none)", false, kLampFluxRange},
          kInterpolationOption,
          kForce},
         "one distribution from the lower hemisphere of LOWER and the upper hemisphere of UPPER, each weighted by its "
         "lamp flux, on 15 x 5 degrees; an existing file is kept unless --force is given",
         RunCombine},
        {"catalogue init", "DB", 1, 1, {{"--seed", {}, "with common lamp types and the product groups"}},
         "creates a new catalogue, empty or with the seed rows (an existing one is never replaced)",
         RunCatalogueInit},
        {"catalogue import", "DB FILE...", 2, -1,
         {{"--duplicates", {}, "import a file even when a product holds its bytes already"},
          {"--pictures", "FOLDER", "where the product pictures of GLDF containers go (default IMAGES)"},
          {"--sketches", "FOLDER", "where the dimensioned sketches of GLDF containers go (default SKETCHES)"},
          kMessageLanguage},
         "imports each photometric file as a product and prints KEY<TAB>FILE once it is stored; a file whose bytes "
         "a product holds already is passed over and named, unless --duplicates is given; a file that fails is "
         "reported and the others go on. The warnings and errors of the data checks (as check gives them) go to "
         "stderr. A GLDF container (FILE.gldf) gives a product for each variant with a photometry, with its names, "
         "descriptions, article number, manufacturer, lamp, picture and sketch, and is stored whole or not at all. Products are "
         "stored in groups (up to 200 or a second's work) and reported once their group is; Ctrl+C stores the "
         "group read so far, names the files left and exits 130",
         RunCatalogueImport},
        {"catalogue list", "DB", 1, 1,
         {{"--filter", "TEXT", "only products whose sort column contains TEXT"},
          {"--sort", "COLUMN", "sort by this column of the list"},
          {"--desc", {}, "descending order"},
          {"--where", "EXPR", "only products whose figures meet EXPR"},
          kJson},
         "the product list, as tab-separated lines or as JSON; --where keeps the products whose figures (those "
         "refresh-figures computes) meet EXPR: comparisons of a figure with a number (<, <=, >, >=, =, <>, "
         "between ... and ...) joined by and, or, not and parentheses, as in \"lor >= 80 and ugr_c0 <= 19 and beam "
         "between 20 and 40\" or \"lef_class <= B\"; a product without the figure meets no comparison of it. The "
         "beam and field angles are measured against the largest intensity of the lower hemisphere in their plane "
         "pair, not the overall maximum: a mostly indirect luminaire gets those of its downward light",
         RunCatalogueList},
        {"catalogue refresh-figures", "DB", 1, 1, {},
         "computes and stores the figures of every product that list --where searches (import and every save of a "
         "product keep them up to date): lor and downward (%), flux (lm), efficacy (lm/W), imax (cd/klm), beam and "
         "field (also beam_c0, field_c0: angles at 50 % and 10 % of the lower hemisphere's maximum in C0-C180, "
         "degrees; beam_c90, field_c90 in C90-C270), cie_n1 to cie_n5, "
         "lef_class (A to G), ugr_c0 and ugr_c90 (4H x 8H, 70/50/20, SHR 0.25; none below 10, where the formula does "
         "not hold, nor without a luminous area), warnings (of the data checks), bug_b, bug_u and bug_g (BUG ratings, "
         "0 to 5, at the product's lamp flux), energy_class (A to G, EU 2019/2015) with its eta_tm (lm/W), and "
         "nema_h and nema_v (NEMA beam types of floodlights in B photometry), with the program's default "
         "settings (quadratic interpolation) on every desk. "
         "Progress on stderr; Ctrl+C stops after the current group of products, keeping their figures",
         RunCatalogueRefreshFigures},
        {"catalogue export", "DB PRODUCT_KEY", 2, 2, {{"-o", "FILE", "the file written", true}, kForce},
         "writes the stored photometric file of the product, byte for byte; an existing file is kept unless "
         "--force is given",
         RunCatalogueExport},
        {"catalogue copy", "DB NEW_DB", 2, 2, {},
         "copies the whole catalogue into a new one, every row as it is (a file to a server and back)",
         RunCatalogueCopy},
        {"catalogue migrate", "OLD.MDB NEW_DB", 2, 2, {kForce, kJson},
         "moves an Access catalogue (BRSL32.MDB of Jet 3 or Jet 4, any earlier layout) into a new catalogue: every "
         "table and column, keys as they are, columns of later layouts with the values the upgrade gives them; then "
         "stores the figures and runs the data checks over the distributions. A row that cannot be taken over (a "
         "distribution that does not load, a reference to a missing row) is refused and named; unknown tables and "
         "columns are named and left out. Progress on stderr, then a report per table (rows read, written, refused); "
         "the Access file is only read. A failure or Ctrl+C leaves no new catalogue; an existing one is kept unless "
         "--force is given",
         RunCatalogueMigrate},
        {"catalogue info", "DB", 1, 1, {},
         "the kind of catalogue (Brisel SQLite or PostgreSQL, Access Jet 3 or Jet 4, not a catalogue) and each of its "
         "tables with its row count",
         RunCatalogueInfo},
        {"catalogue convert", "DB", 1, 1,
         WithConvertOptions({"-o", "FOLDER", "the folder written into (made when missing)", true},
                            {{"--keys", "K,...", "these products (ID_PROD), in this order"},
                             {"--filter", "TEXT", "the products of the list filtered by TEXT"},
                             kForce}),
         "writes the distribution of each product of the list with the product's data, named after its export file "
         "name (PR_FNAME); a product without a distribution or a name, or whose file exists, is reported and the "
         "others go on. Ctrl+C stops after the current product, leaving only whole files",
         RunCatalogueConvert},
        {"catalogue render", "DB", 1, 1,
         {{"--diagram", "KIND[,KIND...]", "the diagrams drawn: " + CatalogueRenderDiagramNames(), true, std::nullopt,
           false, CatalogueRenderDiagramNames()},
          {"--format", "wmf|jpg|png|svg|pdf|eps", "the format of the files (EPS: polar only)", true},
          {"-o", "FOLDER", "the folder written into (made when missing)", true},
          {"--keys", "K,...", "these products (ID_PROD), in this order"},
          {"--filter", "TEXT", "the products of the list filtered by TEXT"},
          {"--settings", "INI", "the diagram options of a settings file"},
          {"--dpi", "N", "resolution of PNG and JPEG files, 10 to 2400 (default 300)", false, kDpiRange, true},
          kInterpolationOption,
          kLanguage,
          kForce},
         "one graphic file per product and diagram, named as the window names it (luminaire number, the "
         "diagram's suffix, the format's extension: SP-70_POLAR.SVG; the intensity table's further pages "
         "SP-70_TABLE_2.SVG, ...); progress on stderr, Ctrl+C stops after the "
         "current product leaving only whole files; an existing file is kept unless --force is given",
         RunCatalogueRender},
        {"catalogue gldf", "DB", 1, 1,
         {{"-o", "FOLDER", "the folder written into (made when missing)", true},
          {"--keys", "K,...", "these products (ID_PROD), in this order"},
          {"--filter", "TEXT", "the products of the list filtered by TEXT"},
          {"--where", "EXPR", "the products whose figures meet EXPR (as catalogue list --where)"},
          {"--pictures", "FOLDER", "the folder of the product pictures (default IMAGES)"},
          {"--sketches", "FOLDER", "the folder of the dimensioned sketches (default SKETCHES)"},
          {"--language", "de|en|fr|nl|es", "the default language of the containers (default en)"},
          {"--settings", "INI", "the maker's contact in each header from the address of a settings file"},
          kForce},
         "one GLDF container per product (product.xml with the names and descriptions in each language of the "
         "catalogue, article number, dimensions, the stored figures, the lamp; the distribution as EULUMDAT, the "
         "picture and the sketch), named as the window names graphic files (SP-70.gldf); each container passes the "
         "checks of gldf check before it is written. A product keeps its GLDF product id across exports. Progress "
         "on stderr, Ctrl+C stops after the current product leaving only whole files; an existing file is kept "
         "unless --force is given",
         RunCatalogueGldf},
        {"gldf check", "FILE...", 1, -1, {kJson},
         "the faults of each GLDF container: no zip, no product.xml, XML not well-formed, required elements "
         "missing, references that point nowhere, unknown content types, missing, orphaned or misplaced files, "
         "ratios outside 0 to 1 (FILE: error: ...), or FILE: valid; and each translatable text without the default "
         "language (FILE: warning: ...); --json gives one object per file; exit code 1 when a container has a fault",
         RunGldfCheck},
        {"render", "FILE", 1, 1,
         {{"--diagram", RenderDiagramNames(), "the diagram drawn", true},
          {"-o", "OUT.{wmf,jpg,png,svg,pdf,eps}", "the file written; its extension chooses the format (EPS: polar only)",
           true},
          {"--settings", "INI", "the diagram options of a settings file"},
          kDpi,
          kPngSize,
          kInterpolationOption,
          kLanguage,
          kMaxPages,
          kForce},
         "draws one diagram of a photometric file as a graphic file, the intensity table one file per page "
         "(OUT, then OUT_2, ... before the extension, at most --max-pages); an existing file is kept unless --force "
         "is given",
         RunRender},
        {"datasheet", "[FILE]", 0, 1,
         {{"--catalogue", "DB", "the products of a catalogue instead of FILE"},
          {"--keys", "K,...", "only these product keys, in this order"},
          {"--filter", "TEXT", "only products whose article number contains TEXT"},
          {"-o", "OUT.pdf|FOLDER", "one PDF of all data sheets, or a folder for one PDF per product", true},
          {"--pages", DatasheetPageNames(), "the page kinds (default: the print selection of --settings)"},
          {"--pictures", "FOLDER", "the folder of the product pictures for the summary page (default IMAGES)"},
          {"--sketches", "FOLDER", "the folder of the dimensioned sketches for the summary page (default SKETCHES)"},
          {"--settings", "INI", "print selection, border, footer address and diagram options of a settings file"},
          kInterpolationOption,
          kLanguage,
          kMaxPages,
          kForce},
         "the data sheets of FILE or of catalogue products (all, --keys or --filter) as PDF, composed as printed: "
         "one A4 landscape page per chosen kind, the intensity table at most --max-pages, after the A4 portrait "
         "summary page and product information sheet when summary or productinfo is chosen (the sheet from the "
         "product's light-source data, for FILE from what its texts state); a folder gets one file per product "
         "named after its luminaire number. "
         "The PDF names the products' manufacturers, article numbers and language and bookmarks each product's pages. "
         "Progress on stderr; Ctrl+C stops after the current product, leaving only whole files; products without a "
         "distribution are listed at the end",
         RunDatasheet},
        {"calc road", "FILE", 1, 1, RoadCommandOptions(false),
         "road lighting of one geometry: illuminance, luminance for both observers, threshold increments, "
         "surround ratio and the values at the standard points (flux of the file's first lamp set); with "
         "--standard en13201 the EN 13201-3 grid with one observer per lane, REI and the EN 13201-2 classes met",
         RunCalcRoad},
        {"calc planning-aid", "FILE", 1, 1, RoadCommandOptions(true),
         "the road planning aid: averages, extremes and uniformities for 3 heights x 3 widths x 17 spacings; "
         "--class gives per height and width the largest of the 17 spacings that meets the class; an M class "
         "computes after EN 13201-3 without --standard",
         RunCalcPlanningAid},
        {"calc illuminance", "FILE", 1, 1,
         {{"--height", "H", "mounting height above the floor, m", true, kMountingHeightRange},
          {"--flux", "LM", "lamp flux (default: lamp set 1 of the file)", false, kLampFluxRange},
          {"--mf", "F", "maintenance factor (default 1)", false, kMaintenanceFactorRange},
          {"--tilt", "T",
           "tilt of the luminaire, degrees, as the road takes it (the file's measuring tilt taken out): a positive "
           "tilt turns the downward axis towards the C270 half-plane (default: the file's own)",
           false, kTiltRange},
          {"--at", "X,Y", "a floor point in m, the luminaire above 0,0 (repeatable)", false, kFloorPointRange},
          kInterpolationOption,
          kJson},
         "horizontal illuminance at the floor points and the statistics of the isolux grid of a 32 m x 24 m "
         "area centred below the luminaire; --json gives points [{x, y, e}] and grid {min, max, mean} in lx",
         RunCalcIlluminance},
        {"calc cone", "FILE", 1, 1,
         {{"--max-distance", "M", "largest distance, m (default 5)", false, kConeDistanceRange}, kInterpolationOption, kJson},
         "half-value angles, and per distance the cone diameters and the illuminances on the axis and at the "
         "cone edge, as the cone diagram shows them; refused, as in the window, for distributions that are neither "
         "rotationally symmetric nor symmetric to both planes; without a cone the diameters are \"-\" (null) with "
         "a message",
         RunCalcCone},
        {"calc luminance", "FILE", 1, 1, {kInterpolationOption, kJson},
         "the luminance table the luminance diagram, the Soellner curves and the UGR table draw from: each stored C "
         "plane at gamma 45 to 85 degrees in 5 degree steps, for the lamp flux of lamp set 1, each side of the "
         "luminous area with its own height; --json gives points [{c, gamma, cd_m2, area_m2}]",
         RunCalcLuminance},
        {"calc ugr", "FILE...", 1, -1,
         {{"--spacing", "0.25|1",
           "luminaire spacing of the rooms in H: 0.25 (default, the tables of planning programs) or 1 (the CIE 190 "
           "standard condition)"},
          kInterpolationOption,
          kJson},
         "the UGR table (CIE 117/190 tabular method: 19 rooms, 5 reflectance combinations, views c0 and c90) for the "
         "file's lamp flux, the observer-position variation and the reference match; \"--\" (null) where no value "
         "exists, \"< 10\" (also in JSON) below 10, where the UGR formula does not hold. The heading names the "
         "spacing (\"SHR 0.25\" or \"SHR 1 (CIE 190)\"; \"spacing\" in JSON). View c0 looks along the C0-C180 "
         "plane (crosswise for a luminaire whose length runs along C90-C270), c90 along the "
         "C90-C270 plane (endwise)",
         RunCalcUgr},
        {"calc uf", "FILE...", 1, -1,
         {kJson, {"--tm5", "FILE", "also write TM5.TXT of the (one) file"}, kInterpolationOption, kForce},
         "the TM5 utilisation factors (9 reflectance combinations x 9 room indices), direct shares of the lamp flux "
         "(DLOR x DR), BZ classes and "
         "spacing-to-height ratios (nominal, maximum, and the limit for continuous lines of luminaires), and the LiTG "
         "efficiencies (15 combinations x 10 room indices) with the direct shares of the luminaire flux (DR); an "
         "existing --tm5 file is kept unless --force is given",
         RunCalcUf},
    };
}

// The groups of the "GROUP SUBCOMMAND" rows. Each name is the first word of its subcommands
// (catalogue init, calc road, gldf check), and each summary is a few words for the help. CliGroups
// hands this array out in this order, so a new group needs an entry here as well as its rows in
// MakeCommands.
const CliGroup kGroups[] = {
    {"catalogue", "the catalogue without windows"},
    {"calc", "lighting calculations"},
    {"gldf", "GLDF containers"},
};

}  // namespace

// The span views one static vector that lives until the program exits. The CliCommand reference
// that each CliCall holds therefore stays valid for the whole run.
std::span<const CliCommand> CliCommands()
{
    // A function-local static is built on the first call only, and C++ makes that construction
    // thread-safe; later calls return the same rows without building them again. Unlike a
    // namespace-scope vector, it does not depend on the order in which other files' objects such
    // as kInterpolationOption are initialised, provided the first call comes after those are done.
    static const std::vector<CliCommand> commands = MakeCommands();
    return commands;
}

// The array converts to a span of its three entries. kGroups has static storage, so the span stays
// valid for the whole run.
std::span<const CliGroup> CliGroups()
{
    return kGroups;
}

}  // namespace brisel::cli
