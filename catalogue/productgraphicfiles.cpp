#include "catalogue/productgraphicfiles.h"

#include "catalogue/productrecord.h"
#include "catalogue/setupdata.h"
#include "output/diagrams/polareps.h"
#include "output/surface/recordingdc.h"
#include "photometry/lum32.h"

namespace brisel {

TGraphicFormat GraphicFormat(const SetupData &setup)
{
    const DiagramChoice &choice = setup.dataSheetChoice;
    if (choice.GENFMT > int(TGraphicFormat::Jpeg) && choice.GENFMT <= int(TGraphicFormat::Pdf))
        return TGraphicFormat(choice.GENFMT);
    return choice.GENJPG ? TGraphicFormat::Jpeg : TGraphicFormat::Wmf;
}

void SetGraphicFormat(SetupData &setup, TGraphicFormat format)
{
    setup.dataSheetChoice.GENJPG = format == TGraphicFormat::Jpeg;
    setup.dataSheetChoice.GENFMT = format > TGraphicFormat::Jpeg ? int(format) : 0;
}

TGraphicFileJob GraphicFileJob(const SetupData &setup)
{
    const DiagramChoice &choice = setup.graphicFileChoice;
    TGraphicFileJob job;
    job.outputFolder = setup.files.graphicFolder;
    job.format = GraphicFormat(setup);
    job.Set(TDiagramKind::Polar, choice.POLAR);
    job.Set(TDiagramKind::CatalogPolar, choice.POLAR2);
    job.Set(TDiagramKind::IntensityTable, choice.LVTable);
    job.Set(TDiagramKind::Isolux, choice.ISO1);
    job.Set(TDiagramKind::FloorIlluminance, choice.BBK);
    job.Set(TDiagramKind::UtilisationFactors, choice.UTIFACT);
    job.Set(TDiagramKind::Cone, choice.Kegel);
    job.Set(TDiagramKind::Soellner, choice.SOELLNER);
    job.Set(TDiagramKind::Ugr, choice.UGR);
    return job;
}

TDiagramSettings DiagramSettings(const SetupData &setup)
{
    TDiagramSettings settings{setup.polar, setup.intensityTable, setup.roadCalculation, MakePlanningAid(setup.planningAid, 1000.0),
                              setup.isolux, setup.floorCurves, setup.cone, setup.ugr};
    settings.table.PageCounter = 0;
    settings.polar.PrintLegend = setup.misc.printLegend;
    return settings;
}

bool WriteProductGraphicFiles(Catalogue &dm, const QList<int> &products, const SetupData &setup, MessageSink &sink,
                              const GraphicFileKinds &kindsOf, int *written)
{
    const TGraphicFileJob job = GraphicFileJob(setup);
    TDiagramSettings settings = DiagramSettings(setup);
    const QStringList skipped = SkippedKinds(job);
    if (!skipped.isEmpty())
        sink.Information((QStringLiteral("not written, the program cannot draw them yet : ") + skipped.join(QStringLiteral(", ")))
                             .toStdString());
    PhotometricRecord record;
    record.SetMessageSink(&sink);
    TRunNames names;
    for (int position = 0; position < products.size(); ++position) {
        if (!LoadProductRecord(dm, products[position], record, setup.misc.quadraticInterpolation))
            continue;
        TGraphicFileJob productJob = job;
        if (kindsOf) {
            const std::optional<TDiagramKindSet> kinds = kindsOf(record, position, job.kinds);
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
    TRunNames names;
    for (const int key : products) {
        if (!LoadProductRecord(dm, key, record, false))
            continue;
        const QString base = GraphicFileBase(record, sink);
        if (base.isEmpty())
            return written;
        const QString name = EpsFileName(setup.files.graphicFolder, names.Take(base));
        RecordingContext screen;
        Rect frame = kEpsFrame;
        if (!DrawPolarEPS(record, screen, frame, name, polar, frame, sink))
            return written;
        ++written;
    }
    return written;
}

}  // namespace brisel
