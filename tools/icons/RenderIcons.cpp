// Renders the app's PNG icons (1x and @2x) from glyphs of the bundled icon font, so the images
// stay reproducible: `fc-render-icons FONT OUTDIR NAME=CODEPOINT:COLOUR:SIZE ...`.
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

bool Render(const QString& family, const QString& folder, const QString& spec)
{
    const QStringList parts = spec.split(QLatin1Char('='));
    // value(1) avoids indexing past the end when there is no '='; the count check below rejects
    // such specs.
    const QStringList fields = parts.value(1).split(QLatin1Char(':'));
    if (parts.size() != 2 || fields.size() != 3)
        return false;
    bool ok = false;
    const char32_t glyph = fields[0].toUInt(&ok, 16);
    const int size = fields[2].toInt();
    if (!ok || size <= 0)
        return false;
    for (const int scale : {1, 2}) {
        QImage image(size * scale, size * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont font(family);
        font.setPixelSize(size * scale);
        painter.setFont(font);
        painter.setPen(QColor(fields[1]));
        // The glyph is drawn centred in the whole image, anti-aliased, over the transparent fill.
        painter.drawText(image.rect(), Qt::AlignCenter, QString::fromUcs4(&glyph, 1));
        painter.end();
        const QString name = parts[0] + (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
        if (!image.save(QDir(folder).filePath(name)))
            return false;
    }
    return true;
}

} // namespace

// Needs a font, an output folder and at least one spec; exits with 2 on usage, or with 1 on a font
// that yields no family or on the first spec that fails, rendering no further specs.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: fc-render-icons FONT OUTDIR NAME=CODEPOINT:COLOUR:SIZE...\n");
        return 2;
    }
    const int id = QFontDatabase::addApplicationFont(args[1]);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(args[1]));
        return 1;
    }
    // Creates the output folder along with any missing parents.
    QDir().mkpath(args[2]);
    for (int i = 3; i < args.size(); ++i) {
        if (!Render(families.first(), args[2], args[i])) {
            std::fprintf(stderr, "cannot render %s\n", qPrintable(args[i]));
            return 1;
        }
    }
    return 0;
}
