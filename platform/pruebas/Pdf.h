#pragma once
// Printing in tests: a PDF file in place of the printer the program finds,
// and the text of a printed PDF read back.

#include <QString>

namespace pruebas {

// While it lives, the printer the program prints on without a dialog
// (impresion::impresoraSistema) is a PDF file at `ruta`; afterwards there is
// none, as in every test.
class ImpresoraPdfPrueba {
public:
    explicit ImpresoraPdfPrueba(const QString &ruta);
    ~ImpresoraPdfPrueba();
    ImpresoraPdfPrueba(const ImpresoraPdfPrueba &) = delete;
    ImpresoraPdfPrueba &operator=(const ImpresoraPdfPrueba &) = delete;
};

// The text of a PDF file as "pdftotext -layout" reads it, each page ended by
// a form feed; empty, with the reason in `error`, when pdftotext
// (poppler-utils) is not installed or cannot read the file.
QString textoPdf(const QString &ruta, QString *error);

} // namespace pruebas
