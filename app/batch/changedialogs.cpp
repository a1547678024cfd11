// The value dialogs of the change commands (the reference-record editors and value dialogs).
#include "app/batch/batchdialogs.h"

#include "app/batch/lampequipmentdialog.h"
#include "app/editors/ballastpicker.h"
#include "app/editors/groupeditor.h"
#include "app/editors/manufacturereditor.h"
#include "app/editors/pictureeditor.h"
#include "app/valuedialogs/dimensionsdialog.h"
#include "app/valuedialogs/fluxfactordialog.h"
#include "app/valuedialogs/luminairetypedialog.h"
#include "app/valuedialogs/mountingheightdialog.h"
#include "app/valuedialogs/productnamedialog.h"
#include "app/valuedialogs/publicstatedialog.h"
#include "catalogue/settings/setupdata.h"

namespace brisel {

namespace {

// An item index or a real value edited in place: the columns when the dialog said "OK".
template <class Value, class Edit>
std::optional<CatalogueRow> Edited(ProductChangeKind kind, Value value, Edit edit)
{
    // edit changes the value in place and returns true only on OK.
    if (!edit(value))
        return std::nullopt;
    return ChangeColumns(kind, QVariant::fromValue(value));
}

// A key chosen from a list: the columns when the result is at least `least`.
std::optional<CatalogueRow> Chosen(ProductChangeKind kind, int key, int least)
{
    // least is 1 for manufacturers, groups and ballasts, so key 0 is rejected there. For images
    // and sketches it is 0, so 0 is written.
    if (key < least)
        return std::nullopt;
    return ChangeColumns(kind, key);
}

}  // namespace

// The dialog opens on the value in the kind's column of the given product, which RunChange takes
// as the first selected one.
std::optional<CatalogueRow> BatchDialogs::AskChange(ProductChangeKind kind, const CatalogueRow &product, QWidget *parent)
{
    // The QVariant is converted to the type each dialog edits: an index, text or a real number.
    const QVariant initial = product.value(ChangeColumn(kind));
    switch (kind) {
    case ProductChangeKind::Type:
        return Edited(kind, initial.toInt(), [parent](int &index) { return EditLuminaireType(index, parent); });
    case ProductChangeKind::PublicState:
        return Edited(kind, initial.toInt(), [parent](int &index) { return EditPublicState(index, parent); });
    case ProductChangeKind::Name:
        return Edited(kind, initial.toString(), [parent](QString &text) { return EditProductName(text, parent); });
    case ProductChangeKind::FluxFactor:
        return Edited(kind, initial.toDouble(), [parent](double &value) { return EditFluxFactor(value, parent); });
    case ProductChangeKind::MountingHeight:
        return Edited(kind, initial.toDouble(), [parent](double &value) { return EditMountingHeight(value, parent); });
    // The picker's return value passes through Chosen, so a result below 1 writes nothing.
    case ProductChangeKind::Manufacturer: return Chosen(kind, SelectManufacturer(mDm, initial.toInt(), parent), 1);
    case ProductChangeKind::Group: return Chosen(kind, SelectGroup(mDm, initial.toInt(), mSetup.misc.language, parent), 1);
    case ProductChangeKind::Ballast: return Chosen(kind, SelectBallast(mDm, initial.toInt(), parent), 1);
    case ProductChangeKind::Image:
        // The picture folder is passed along so the picker can work with the image files.
        return Chosen(kind, SelectImage(mDm, initial.toInt(), mSetup.files.pictureFolder, parent), 0);
    case ProductChangeKind::Sketch:
        return Chosen(kind, SelectSketch(mDm, initial.toInt(), mSetup.files.sketchFolder, parent), 0);
    // Lamp equipment spans several columns, so the whole product row is read into a
    // LampEquipmentChange and then written back as its columns.
    case ProductChangeKind::Lamp: {
        LampEquipmentChange change = LampEquipmentOf(product);
        if (!EditLampEquipment(mDm, change, parent))
            return std::nullopt;
        return ChangeColumns(change);
    }
    // Dimensions are handled the same way as the lamp: they are read from the whole row and
    // written back as the change's columns.
    case ProductChangeKind::Dimensions: {
        DimensionChange change = DimensionsOf(product);
        if (!EditDimensions(change, parent))
            return std::nullopt;
        return ChangeColumns(change);
    }
    }
    // Reached only for a kind value outside the listed cases, which writes nothing.
    return std::nullopt;
}

}  // namespace brisel
