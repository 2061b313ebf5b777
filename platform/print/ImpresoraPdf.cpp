#include "platform/print/ImpresoraPdf.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

namespace impresion {

ImpresoraPdf::ImpresoraPdf(QString fichero, QSizeF hojaMm, int dpi)
    : fichero_(std::move(fichero)), hojaMm_(hojaMm), dpi_(dpi)
{
}

ImpresoraPdf::~ImpresoraPdf()
{
    abandona();
}

bool ImpresoraPdf::comienza()
{
    pdf_ = std::make_unique<QPdfWriter>(fichero_);
    pdf_->setResolution(dpi_);
    pdf_->setPageLayout(QPageLayout(QPageSize(hojaMm_, QPageSize::Millimeter), QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (!pintor_.begin(pdf_.get()))
        return false;
    escalaATwips(pintor_, dpi_);
    paginas_ = 1;
    return true;
}

bool ImpresoraPdf::nuevaPagina()
{
    if (!pdf_ || !pintor_.isActive() || !pdf_->newPage())
        return false;
    ++paginas_;
    return true;
}

bool ImpresoraPdf::termina()
{
    if (!pintor_.isActive())
        return false;
    const bool bien = pintor_.end();
    pdf_.reset();
    return bien;
}

void ImpresoraPdf::abandona()
{
    if (pintor_.isActive())
        pintor_.end();
    pdf_.reset();
}

} // namespace impresion
