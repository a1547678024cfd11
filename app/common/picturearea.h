// A product picture or sketch shown in a window: the file fitted into the area, or an empty
// framed area without a readable file.
#pragma once

#include <QImage>
#include <QWidget>

namespace brisel {

class PictureArea : public QWidget {
    Q_OBJECT
public:
    explicit PictureArea(QWidget *parent = nullptr);
    void SetFile(const QString &file);
    const QString &File() const { return mFile; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString mFile;
    QImage mCache;  // the picture drawn at the current size
};

}  // namespace brisel
