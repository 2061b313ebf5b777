/*
 * Builds a table of bands by mode groups in which each cell shows a mark as both text and
 * background colour. The constructor creates every label once, blank; afterwards callers set the
 * headings with ponRotulos() and pass a cell from celda() to pintaCelda(). One function maps a
 * mode group to its row, and both the layout and the lookup go through it, so the two cannot drift
 * apart.
 */
#include "qso/CuadroBandas.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace qso {

namespace {

// Row 0 .. 2 of a mode group, used as the index into celdas_ and, plus 2, as the grid row. The
// captions in the constructor must keep the same order.
int fila(callsigns::GrupoModo g)
{
    switch (g) {
    case callsigns::GrupoModo::Fonia: return 0;
    case callsigns::GrupoModo::Cw: return 1;
    case callsigns::GrupoModo::Datos: return 2;
    }
    // Reached only by a value outside the three groups, which then counts as data and still gives
    // a valid index.
    return 2;
}

} // namespace

// `titulo` must not be null. It is reparented to the panel, which from then on deletes it with its
// other children.
CuadroBandas::CuadroBandas(QLabel *titulo, QWidget *parent) : QFrame(parent), titulo_(titulo)
{
    setObjectName(QStringLiteral("PanelEstadistica"));
    setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    g->setHorizontalSpacing(1);
    g->setVerticalSpacing(1);
    titulo_->setParent(this);
    titulo_->setAlignment(Qt::AlignCenter);
    QFont negrita = titulo_->font();
    negrita.setBold(true);
    titulo_->setFont(negrita);
    g->addWidget(titulo_, 0, 0, 1, kBandas + 1);
    for (int b = 1; b <= kBandas; ++b) {
        auto *r = new QLabel(this);
        // Bands 10 .. 14 restart the numbering under the other name, so band 10 is LabelUser1 and
        // band 14 is LabelUser5.
        r->setObjectName(b <= 9 ? QStringLiteral("LabelBanda%1").arg(b) : QStringLiteral("LabelUser%1").arg(b - 9));
        r->setAlignment(Qt::AlignCenter);
        QFont f = r->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        r->setFont(f);
        rotulos_[size_t(b - 1)] = r;
        g->addWidget(r, 1, b - 1);
        const std::pair<callsigns::GrupoModo, QString> grupos[] = {
            {callsigns::GrupoModo::Fonia, b == 2 ? QStringLiteral("fonia") : QStringLiteral("Fonia")},
            {callsigns::GrupoModo::Cw, QStringLiteral("Cw")},
            {callsigns::GrupoModo::Datos, QStringLiteral("Datos")}};
        for (const auto &[grupo, sufijo] : grupos) {
            auto *c = new QLabel(this);
            c->setObjectName(QStringLiteral("Banda%1%2").arg(b).arg(sufijo));
            c->setAlignment(Qt::AlignCenter);
            c->setFrameShape(QFrame::Box);
            c->setMinimumSize(19, 16);
            // A label does not paint its own background by default; without this the Window colour
            // set by pintaCelda() would not fill the cell.
            c->setAutoFillBackground(true);
            pintaCelda(c, QString());
            celdas_[size_t(b - 1)][size_t(fila(grupo))] = c;
            g->addWidget(c, 2 + fila(grupo), b - 1);
        }
    }
    // The captions go in the grid column after the last band, in the row order of fila(). The
    // accented one needs the UTF-8 conversion.
    const char *filas[] = {"Fonía", "CW", "DATOS"};
    const char *nombres[] = {"Label88", "Label86", "Label87"};
    for (int i = 0; i < 3; ++i) {
        auto *l = new QLabel(QString::fromUtf8(filas[i]), this);
        l->setObjectName(QString::fromLatin1(nombres[i]));
        g->addWidget(l, 2 + i, kBandas);
    }
    auto *leyendaT = new QLabel(QStringLiteral("T = Trabajado"), this);
    leyendaT->setObjectName(QStringLiteral("Label38_22"));
    auto *leyendaC = new QLabel(QStringLiteral("C = Confirmado"), this);
    leyendaC->setObjectName(QStringLiteral("Label38_23"));
    estPais_ = new QPushButton(QStringLiteral("País"), this);
    estPais_->setObjectName(QStringLiteral("EstPais"));
    estEstacion_ = new QPushButton(QStringLiteral("Estación"), this);
    estEstacion_->setObjectName(QStringLiteral("EstEstacion"));
    auto *pie = new QHBoxLayout;
    pie->setSpacing(8);
    pie->addWidget(leyendaT);
    pie->addWidget(leyendaC);
    pie->addStretch();
    pie->addWidget(estPais_);
    pie->addWidget(estEstacion_);
    // Row 5 is the first free one, after the title, the headings and the three mode rows.
    g->addLayout(pie, 5, 0, 1, kBandas + 1);
}

// A band outside 1 .. 14 makes at() throw std::out_of_range; band 0 does too, since -1 turns into
// a huge size_t.
QLabel *CuadroBandas::celda(int banda, callsigns::GrupoModo grupo) const
{
    return celdas_.at(size_t(banda - 1)).at(size_t(fila(grupo)));
}

// A list shorter than 14 leaves the remaining headings blank, and entries past the fourteenth are
// ignored.
void CuadroBandas::ponRotulos(const QStringList &bandas)
{
    for (int b = 1; b <= kBandas; ++b)
        rotulos_[size_t(b - 1)]->setText(bandas.value(b - 1));
}

// The mark must match exactly to be coloured; other text is still shown, but on white. Each call
// sets the background afresh, so a cell can be repainted without clearing it first.
void CuadroBandas::pintaCelda(QLabel *celda, const QString &marca)
{
    QColor fondo(255, 255, 255);
    if (marca == QLatin1String("T"))
        fondo = QColor(255, 0, 0);
    else if (marca == QLatin1String("C"))
        fondo = QColor(0, 255, 0);
    QPalette p = celda->palette();
    p.setColor(QPalette::Window, fondo);
    celda->setPalette(p);
    celda->setText(marca);
}

} // namespace qso
