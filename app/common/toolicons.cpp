#include "app/common/toolicons.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

#include <cstring>

namespace brisel {

namespace {

struct IconDrawing {
    const char *name;
    const char *shapes;  // SVG elements in a 24 x 24 box, stroked in the icon colour
};

// Simple line drawings: a sheet, a pencil, a polar curve, a printer and so on.
const IconDrawing kIcons[] = {
    {"list", "<rect x='3' y='4' width='18' height='16' rx='1'/><path d='M3 9h18M3 14h18M9 4v16'/>"},
    {"edit", "<path d='M4 20l1-5L16 4l4 4L9 19z'/><path d='M14 6l4 4'/>"},
    {"diagrams", "<path d='M3 12h18M12 3v18'/><path d='M12 12c-5 0-7 3-7 5 2 2 5 2 7-5 2 7 5 7 7 5 0-2-2-5-7-5z' "
                 "fill='#7fb2e5'/>"},
    {"print", "<rect x='6' y='3' width='12' height='6'/><rect x='3' y='9' width='18' height='8' rx='1'/>"
              "<rect x='6' y='14' width='12' height='7' fill='white'/>"},
    {"wmf", "<rect x='4' y='3' width='16' height='18' rx='1'/><path d='M7 16l3-5 3 3 4-6'/>"},
    {"eps", "<rect x='4' y='3' width='16' height='18' rx='1'/><circle cx='12' cy='12' r='5'/><path d='M7 12h10'/>"},
    {"previous", "<path d='M15 5l-7 7 7 7'/>"},
    {"next", "<path d='M9 5l7 7-7 7'/>"},
    {"settings", "<circle cx='12' cy='12' r='3'/><path d='M12 2v4M12 18v4M2 12h4M18 12h4M5 5l3 3M16 16l3 3M5 19l3-3M16 8l3-3'/>"},
    {"save", "<path d='M4 4h13l3 3v13H4z'/><rect x='7' y='4' width='9' height='5'/><rect x='7' y='13' width='10' height='7'/>"},
    {"copy", "<rect x='3' y='3' width='12' height='14' rx='1'/><rect x='9' y='7' width='12' height='14' rx='1' fill='white'/>"},
};

QByteArray Svg(const char *shapes)
{
    return QByteArrayLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>"
                             "<g fill='none' stroke='#30455c' stroke-width='1.6' stroke-linejoin='round' "
                             "stroke-linecap='round'>")
           + QByteArray(shapes) + QByteArrayLiteral("</g></svg>");
}

}  // namespace

QIcon ToolIcon(const char *name)
{
    for (const IconDrawing &icon : kIcons) {
        if (std::strcmp(icon.name, name) != 0)
            continue;
        QIcon result;
        const QByteArray svg = Svg(icon.shapes);
        for (const int size : {16, 24, 32, 48}) {
            QBuffer buffer;
            buffer.setData(svg);
            QImageReader reader(&buffer, "svg");
            reader.setScaledSize(QSize(size, size));
            const QImage image = reader.read();
            if (!image.isNull())
                result.addPixmap(QPixmap::fromImage(image));
        }
        return result;
    }
    return {};
}

}  // namespace brisel
