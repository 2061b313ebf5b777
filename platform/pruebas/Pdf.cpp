#include "platform/pruebas/Pdf.h"

#include "platform/print/ImpresoraSistema.h"

#include <QProcess>
#include <QStandardPaths>

namespace pruebas {

ImpresoraPdfPrueba::ImpresoraPdfPrueba(const QString &ruta)
{
    impresion::fijaFuenteImpresora([ruta](QPrinter::PrinterMode modo) {
        auto p = std::make_unique<QPrinter>(modo);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(ruta);
        return p;
    });
}

ImpresoraPdfPrueba::~ImpresoraPdfPrueba()
{
    impresion::fijaFuenteImpresora([](QPrinter::PrinterMode) { return std::unique_ptr<QPrinter>(); });
}

QString textoPdf(const QString &ruta, QString *error)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty()) {
        *error = QStringLiteral("pdftotext (poppler-utils) no está instalado");
        return {};
    }
    QProcess p;
    p.start(programa, {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("pdftotext no ha podido leer %1: %2")
                     .arg(ruta, QString::fromLocal8Bit(p.readAllStandardError()));
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace pruebas
