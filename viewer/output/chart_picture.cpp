/*
 * Turns a chart view's visible area into an image and writes it as BMP or JPEG. renderChartImage
 * paints the viewport over the chart's background colour. savePicture converts the image to packed
 * 24-bit RGB, then either passes it to writeJpeg or encodes a BMP in memory and hands the bytes to
 * replaceFile. Either way, a failure comes back as message text and success as an empty string.
 */
#include "viewer/output/chart_picture.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

#include "viewer/output/file_replace.h"
#include "viewer/output/jpeg_writer.h"

namespace vorn::viewer::output {

QString pictureSuffix(PictureFormat format) {
    return format == PictureFormat::Jpeg ? QStringLiteral("jpg") : QStringLiteral("bmp");
}

QImage renderChartImage(QChartView* view) {
    const QRect area = view->viewport()->rect();
    QImage picture(area.size(), QImage::Format_RGB32);
    const QChart* chart = view->chart();
    QColor ground = chart ? chart->backgroundBrush().color() : QColor(Qt::white);
    // A missing or fully transparent background falls back to white, because the RGB32 image has
    // no alpha.
    if (!ground.isValid() || ground.alpha() == 0) ground = Qt::white;
    picture.fill(ground);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    view->render(&painter, QRectF(picture.rect()), area);
    return picture;
}

QString savePicture(const QImage& picture, const QString& path, PictureFormat format) {
    // RGB888 stores three bytes per pixel, and rows may be padded, so writeJpeg is given
    // bytesPerLine as the stride rather than width times three.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (format == PictureFormat::Jpeg) {
        const std::string error =
            writeJpeg(QFile::encodeName(path).toStdString(), rgb.constBits(), rgb.width(),
                      rgb.height(), static_cast<int>(rgb.bytesPerLine()));
        return QFile::decodeName(QByteArray::fromStdString(error));
    }
    // The BMP is encoded in memory first, so an encoding failure returns before the file at path
    // is touched.
    QBuffer bitmap;
    bitmap.open(QIODevice::WriteOnly);
    QImageWriter writer(&bitmap, "bmp");
    if (!writer.write(rgb))
        return QStringLiteral("Cannot write the file %1: %2").arg(path, writer.errorString());
    const QByteArray& bytes = bitmap.data();
    const std::string error = replaceFile(QFile::encodeName(path).toStdString(),
                                          std::string_view(bytes.constData(), bytes.size()));
    return QFile::decodeName(QByteArray::fromStdString(error));
}

}  // namespace vorn::viewer::output
