// The small polar diagram of a record that the detail panel, the distribution list and the
// product editor show: the thumbnail over the whole window, or an empty frame while there is
// nothing to show.
#pragma once

#include <functional>

class QWidget;

namespace brisel {

class DiagramView;
class PhotometricRecord;
struct PolarSettings;

// shown: whether the record is to be drawn now. The window's page follows its client size.
DiagramView *NewPolarThumbnail(PhotometricRecord &record, PolarSettings &polar, std::function<bool()> shown, QWidget *parent);

}  // namespace brisel
