#pragma once
// A print job drawn in twips (1440 to the inch) from the printable corner of
// the sheet, as the label and card printing expect. Each step reports whether
// it worked, so the caller can offer to retry.

#include <QPainter>
#include <QString>

namespace impresion {

class Impresora {
public:
    virtual ~Impresora();
    // Opens the job on its first sheet; false when the printer is not there.
    virtual bool comienza() = 0;
    // The painter of the open job, scaled to twips.
    virtual QPainter &pintor() = 0;
    // Starts a new sheet; false when the printer failed.
    virtual bool nuevaPagina() = 0;
    // Ends the job; false when it could not be finished.
    virtual bool termina() = 0;
    // Drops an open job without finishing it.
    virtual void abandona() = 0;
};

// Scales `p` so that one unit is one twip on a device of `dpi` dots per inch.
void escalaATwips(QPainter &p, double dpi);

} // namespace impresion
