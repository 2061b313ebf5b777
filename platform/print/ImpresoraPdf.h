#pragma once
// A PDF file in place of the printer: the sheet has no unprintable margin,
// so the origin is the sheet's corner.

#include "platform/print/Impresora.h"

#include <QPdfWriter>
#include <QSizeF>

#include <memory>

namespace impresion {

class ImpresoraPdf : public Impresora {
public:
    // `hojaMm`: the sheet in millimetres (A4 by default); `dpi` of the file.
    explicit ImpresoraPdf(QString fichero, QSizeF hojaMm = QSizeF(210, 297), int dpi = 600);
    ~ImpresoraPdf() override;
    bool comienza() override;
    QPainter &pintor() override { return pintor_; }
    bool nuevaPagina() override;
    bool termina() override;
    void abandona() override;
    int paginas() const { return paginas_; }

private:
    QString fichero_;
    QSizeF hojaMm_;
    int dpi_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPainter pintor_;
    int paginas_ = 0;
};

} // namespace impresion
