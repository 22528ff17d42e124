// Turns an HTML file into an A4 PDF with Qt's own text engine (the same one that shows
// the help pages inside the program). Built and run by make.sh; not part of the program.
//
//     htmltopdf IN.html OUT.pdf
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: htmltopdf ENTRADA.html SALIDA.pdf\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no se puede leer %s\n", argv[1]);
        return 1;
    }
    QTextDocument doc;
    // Pictures named by relative paths are found beside the HTML file.
    const QUrl where = QUrl::fromLocalFile(QFileInfo(in).absoluteFilePath());
    doc.setMetaInformation(QTextDocument::DocumentUrl, where.toString());
    doc.setBaseUrl(where);
    doc.setDefaultFont(QFont("DejaVu Sans", 10));
    doc.setHtml(QString::fromUtf8(in.readAll()));

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // QTextDocument::print adds 2 cm on every side and the page numbers.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    pdf.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
    pdf.setCreator("Velmor");
    doc.print(&pdf);
    return 0;
}
