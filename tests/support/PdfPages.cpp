/*
 * Runs poppler's command-line tools and turns what they print into a page count or an image.
 */
#include "PdfPages.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// The standard output of a tool that ran to a successful end, or nothing.
QByteArray outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool still running after 30 seconds counts as failed, and QProcess's destructor kills it.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

} // namespace

int PdfPageCount(const std::string& path)
{
    const QString info = QString::fromUtf8(outputOf("pdfinfo", {QString::fromStdString(path)}));
    // MultilineOption lets ^ match at any line start, as the count is not on the first line;
    // "Pages: 3" gives 3.
    const QRegularExpressionMatch pages =
        QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption).match(info);
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

QImage RenderPdfPage(const std::string& path, int dotsPerInch, int page)
{
    const QString number = QString::number(page);
    const QByteArray png = outputOf("pdftoppm", {"-png", "-r", QString::number(dotsPerInch), "-f", number,
                                                 "-l", number, "-singlefile", QString::fromStdString(path)});
    QImage image;
    // Empty data leaves the image null, and converting a null image gives a null image again.
    image.loadFromData(png, "PNG");
    return image.convertToFormat(QImage::Format_RGB32);
}
