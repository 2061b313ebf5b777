#include "labelprint/Superficie.h"

#include "labelstore/Medidas.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

namespace etiquetas {

Superficie::~Superficie() = default;

QFont fuenteTwips(const EstiloTexto &e)
{
    return fuenteEnTwips(e.cara, e.puntos, e.negrita, e.cursiva);
}

bool SuperficiePintor::tieneCara(const QString &cara) const
{
    if (cara.isEmpty())
        return false;
    // Asking the font database is slow and the answer does not change while
    // a sheet is drawn: each face is asked once.
    const auto it = caras_.constFind(cara);
    if (it != caras_.constEnd())
        return *it;
    // "Arial" is found through its metric-compatible substitute.
    const bool hay = QFontDatabase::hasFamily(cara) || QFontInfo(QFont(cara)).exactMatch() ||
                     cara.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0;
    caras_.insert(cara, hay);
    return hay;
}

void SuperficiePintor::estilo(const EstiloTexto &e)
{
    e_ = e;
    p_.setFont(fuenteTwips(e));
    p_.setPen(e.color);
}

QSizeF SuperficiePintor::mide(const QString &texto) const
{
    const QFontMetricsF m(fuenteTwips(e_));
    return {m.horizontalAdvance(texto), m.height()};
}

void SuperficiePintor::escribe(const QPointF &pos, const QString &texto)
{
    const QFontMetricsF m(fuenteTwips(e_));
    p_.drawText(QPointF(pos.x(), pos.y() + m.ascent()), texto);
}

void SuperficiePintor::imagen(const QRectF &rect, const QImage &img)
{
    if (!img.isNull())
        p_.drawImage(rect, img);
}

} // namespace etiquetas
