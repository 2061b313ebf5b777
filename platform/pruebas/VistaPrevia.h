#pragma once
// A report's print preview in tests: the one on show, and its pages printed
// on the printer the program finds, a PDF file, and read back as text. For
// the test programs that link the preview window (kz40_report_ui).

#include "platform/print/ImpresoraSistema.h"
#include "platform/pruebas/Pdf.h"
#include "platform/report/VistaPreviaInforme.h"

#include <QApplication>
#include <QPrinter>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace pruebas {

// The preview on show whose title is `titulo`; null when none.
inline informes::VistaPreviaInforme *vistaPrevia(const QString &titulo)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<informes::VistaPreviaInforme *>(w); v && v->isVisible() && v->windowTitle() == titulo)
            return v;
    return nullptr;
}

// `vista` printed into the PDF file `pdf`, as the program prints it without
// a dialog, and its text read back (see textoPdf); empty when it did not
// print. Text that cannot be read back is a failure of the test.
inline QString imprimeYLee(informes::VistaPreviaInforme &vista, const QString &pdf)
{
    {
        ImpresoraPdfPrueba impresora(pdf);
        std::unique_ptr<QPrinter> p = impresion::impresoraSistema(QPrinter::HighResolution);
        if (!p || !vista.imprimeEn(*p))
            return {};
    }
    QString error;
    const QString texto = textoPdf(pdf, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return texto;
}

} // namespace pruebas
