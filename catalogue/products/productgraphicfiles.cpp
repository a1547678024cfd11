/*
 * Turns the setup's choices into a file format, a job of diagram kinds and the diagram settings,
 * then writes graphic files for each selected product in turn. GraphicFormatOf and
 * SetGraphicFormat keep the GENFMT number and the GENJPG flag in step. GraphicFileJobOf relies on
 * GraphicFormatOf. WriteProductGraphicFiles builds the job and the settings once, before its loop.
 * Both runs reuse one PhotometricRecord and one RunNames for every product, so file names are
 * taken from a single set for the whole run.
 */
#include "catalogue/products/productgraphicfiles.h"

#include "catalogue/products/productrecord.h"
#include "catalogue/settings/setupdata.h"
#include "output/diagrams/polareps.h"
#include "output/surface/recordingcontext.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

GraphicFormat GraphicFormatOf(const SetupData &setup)
{
    const DiagramChoice &choice = setup.dataSheetChoice;
    // GENFMT counts only when it lies above Jpeg and at most Pdf. Zero or any other value falls
    // back to the GENJPG flag, so a setting that holds only the flag still reads as JPEG or WMF.
    if (choice.GENFMT > int(GraphicFormat::Jpeg) && choice.GENFMT <= int(GraphicFormat::Pdf))
        return GraphicFormat(choice.GENFMT);
    return choice.GENJPG ? GraphicFormat::Jpeg : GraphicFormat::Wmf;
}

void SetGraphicFormat(SetupData &setup, GraphicFormat format)
{
    setup.dataSheetChoice.GENJPG = format == GraphicFormat::Jpeg;
    // Formats at or below Jpeg store 0, which leaves GraphicFormatOf to decide them from GENJPG
    // alone.
    setup.dataSheetChoice.GENFMT = format > GraphicFormat::Jpeg ? int(format) : 0;
}

GraphicFileJob GraphicFileJobOf(const SetupData &setup)
{
    // The kinds come from graphicFileChoice, but the format is read from dataSheetChoice through
    // GraphicFormatOf.
    const DiagramChoice &choice = setup.graphicFileChoice;
    GraphicFileJob job;
    job.outputFolder = setup.files.graphicFolder;
    job.format = GraphicFormatOf(setup);
    job.Set(DiagramKind::Polar, choice.POLAR);
    job.Set(DiagramKind::CatalogPolar, choice.POLAR2);
    job.Set(DiagramKind::IntensityTable, choice.LVTable);
    job.Set(DiagramKind::Isolux, choice.ISO1);
    job.Set(DiagramKind::FloorIlluminance, choice.BBK);
    job.Set(DiagramKind::UtilisationFactors, choice.UTIFACT);
    job.Set(DiagramKind::Cone, choice.Kegel);
    job.Set(DiagramKind::Soellner, choice.SOELLNER);
    job.Set(DiagramKind::Ugr, choice.UGR);
    return job;
}

DiagramSettings DiagramSettingsOf(const SetupData &setup)
{
    DiagramSettings settings{setup.polar, setup.intensityTable, setup.roadCalculation, MakePlanningAid(setup.planningAid, 1000.0),
                              setup.isolux, setup.floorCurves, setup.cone, setup.ugr};
    settings.table.PageCounter = 0;
    settings.polar.PrintLegend = setup.misc.printLegend;
    return settings;
}

bool WriteProductGraphicFiles(Catalogue &dm, const QList<int> &products, const SetupData &setup, MessageSink &sink,
                              const GraphicFileKinds &kindsOf, int *written)
{
    const GraphicFileJob job = GraphicFileJobOf(setup);
    DiagramSettings settings = DiagramSettingsOf(setup);
    // Kinds that cannot be drawn are reported once, before any product is loaded, not once per
    // product.
    const QStringList skipped = SkippedKinds(job);
    if (!skipped.isEmpty())
        sink.Information((QStringLiteral("not written, the program cannot draw them yet : ") + skipped.join(QStringLiteral(", ")))
                             .toStdString());
    PhotometricRecord record;
    record.SetMessageSink(&sink);
    RunNames names;
    for (int position = 0; position < products.size(); ++position) {
        // A record that cannot be loaded skips only this product. The same record object is
        // refilled for each product.
        if (!LoadProductRecord(dm, products[position], record, setup.misc.quadraticInterpolation))
            continue;
        // Each product starts from a copy of the shared job, so kinds narrowed by the callback for
        // one product do not carry over to the next.
        GraphicFileJob productJob = job;
        if (kindsOf) {
            // The callback may replace the chosen kinds for this product. An empty result ends the
            // whole run and still returns true.
            const std::optional<DiagramKindSet> kinds = kindsOf(record, position, job.kinds);
            if (!kinds)
                return true;  // stopped by the user
            productJob.kinds = *kinds;
        }
        if (!WriteProductFiles(record, productJob, settings, names, sink, written))
            return false;
    }
    return true;
}

int WriteProductEpsFiles(Catalogue &dm, const QList<int> &products, const SetupData &setup, MessageSink &sink)
{
    PolarSettings polar = setup.polar;
    PhotometricRecord record;
    record.SetMessageSink(&sink);
    int written = 0;
    RunNames names;
    for (const int key : products) {
        // Passing false draws the EPS diagram without quadratic interpolation, whatever the setup
        // says.
        if (!LoadProductRecord(dm, key, record, false))
            continue;
        const QString base = GraphicFileBase(record, sink);
        // An empty base name ends the run and returns the count of files written so far.
        if (base.isEmpty())
            return written;
        const QString name = EpsFileName(setup.files.graphicFolder, names.Take(base));
        RecordingContext screen;
        Rect frame = kEpsFrame;
        // A drawing that fails ends the run, so the returned count covers only the files before
        // it.
        if (!DrawPolarEPS(record, screen, frame, name, polar, frame, sink))
            return written;
        ++written;
    }
    return written;
}

}  // namespace brisel
