/*
 * Builds a read-only page of QSO cells from a list of column descriptions and hands out single
 * cells by field name and row. The static lists describe the columns, and the constructor turns
 * each entry into its headings, a layout stretch and one cell per row. It also notes the column's
 * position under its name, which is what celda() looks up. Nothing here fills the cells or moves
 * the paging state: callers fetch a cell and write to it, and keep the public counters themselves.
 */
#include "qso/CuadriculaQsos.h"

#include <QFontMetrics>

#include <QGridLayout>
#include <QLabel>

namespace qso {

// Columns that share a heading must stand side by side, because the constructor compares a heading
// only with its neighbour's. RST covers two columns this way and the QSL heading three, told apart
// by their second heading line.
std::vector<ColumnaQsos> CuadriculaQsos::columnasLibro()
{
    // One string serves the three QSL columns, so their headings compare equal and merge into a
    // single label.
    const QString qsl = QStringLiteral("  Q  S  L");
    return {
        {QStringLiteral("NumeroQso"), QStringLiteral("N.QSO"), {}, 735, 11},
        {QStringLiteral("IndicativoPropio"), QStringLiteral("INDICATIVO USADO"), {}, 1185, 10},
        {QStringLiteral("FechaQso"), QStringLiteral("FECHA"), {}, 1095, 11},
        {QStringLiteral("HoraQso"), QStringLiteral("QTR"), {}, 585, 6},
        {QStringLiteral("Indicativo"), QStringLiteral("INDICATIVO"), {}, 1650, 20},
        {QStringLiteral("Operador"), QStringLiteral("OPERADOR"), {}, 1905, 35},
        {QStringLiteral("Provincia"), QStringLiteral("PROVINCIA"), {}, 1350, 20},
        {QStringLiteral("RsEnviado"), QStringLiteral("RST"), QStringLiteral("E"), 525, 4},
        {QStringLiteral("RsRecibido"), QStringLiteral("RST"), QStringLiteral("R"), 525, 4},
        {QStringLiteral("Banda"), QStringLiteral("BANDA"), {}, 705, 5},
        {QStringLiteral("Modo"), QStringLiteral("MODO"), {}, 825, 6},
        {QStringLiteral("FechaEnvioQsl"), qsl, QStringLiteral("E"), 285, 3, Qt::blue, true},
        {QStringLiteral("FechaReciboQsl"), qsl, QStringLiteral("R"), 285, 3, Qt::red, true},
        {QStringLiteral("EnvioQsl"), qsl, QStringLiteral("S"), 285, 1, Qt::blue},
    };
}

// The last column has design width 0, so it gets no stretch, but the constructor still builds its
// cells with the 14 px minimum and does not hide them. That is left to the owner of the grid, and
// celda() finds them like the others.
std::vector<ColumnaQsos> CuadriculaQsos::columnasRuedas()
{
    return {
        {QStringLiteral("NumeroQso"), QStringLiteral("N.QSO"), {}, 795, 11},
        {QStringLiteral("FechaQso"), QStringLiteral("FECHA"), {}, 1275, 10},
        {QStringLiteral("HoraQso"), QStringLiteral("QTR"), {}, 615, 5},
        {QStringLiteral("Indicativo"), QStringLiteral("INDICATIVO"), {}, 1524, 20},
        {QStringLiteral("Operador"), QStringLiteral("OPERADOR"), {}, 2085, 35},
        {QStringLiteral("Provincia"), QStringLiteral("PROVINCIA"), {}, 1785, 20},
        {QStringLiteral("RsEnviado"), QStringLiteral("RST"), QStringLiteral("E"), 420, 4},
        {QStringLiteral("RsRecibido"), QStringLiteral("RST"), QStringLiteral("R"), 420, 4},
        {QStringLiteral("EnvioQsl"), QStringLiteral("QS L"), {}, 405, 1},
        {QStringLiteral("QraLocatorRecibido"), QStringLiteral(" LOC"), {}, 900, 6},
        {QStringLiteral("Banda"), QStringLiteral("BANDA"), {}, 765, 5},
        {QStringLiteral("Modo"), QStringLiteral("MODO"), {}, 765, 6},
        {QStringLiteral("IndicativoPropio"), QString(), {}, 0, 20},
    };
}

CuadriculaQsos::CuadriculaQsos(std::vector<ColumnaQsos> columnas, int filas, QWidget *parent)
    : QFrame(parent), columnas_(std::move(columnas)), filas_(filas)
{
    // The page size starts equal to the number of rows built, replacing the default of 7. celda()
    // checks against filas_, so changing LineasPorPagina later does not change which rows exist.
    LineasPorPagina = filas;
    setObjectName(QStringLiteral("FrameLista"));
    setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    g->setHorizontalSpacing(1);
    g->setVerticalSpacing(0);
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSize(9);
    QFont cabecera = fuente;
    cabecera.setBold(true);
    celdas_.resize(columnas_.size());
    for (int c = 0; c < int(columnas_.size()); ++c) {
        const ColumnaQsos &col = columnas_[size_t(c)];
        // Names must be unique within a list: a repeated one would replace the earlier position,
        // and celda() could no longer reach the first column.
        indices_.insert(col.nombre, c);
        // A heading shared with the previous column was placed there, spanning both.
        if (c == 0 || columnas_[size_t(c - 1)].cabecera != col.cabecera) {
            // Counts how many columns in a row carry this heading. In the log book the QSL heading
            // starts at column 11 and ancho grows to 3, so columns 12 and 13 add no heading of
            // their own.
            int ancho = 1;
            while (c + ancho < int(columnas_.size()) && columnas_[size_t(c + ancho)].cabecera == col.cabecera)
                ++ancho;
            auto *l = new QLabel(col.cabecera, this);
            l->setFont(cabecera);
            l->setAlignment(Qt::AlignCenter);
            // Grid rows 0 and 1 belong to the headings. Without a second line the heading takes
            // both rows; with one it leaves row 1 free for the labels below. The first column of a
            // shared heading decides this for the whole group.
            g->addWidget(l, 0, c, col.subcabecera.isEmpty() ? 2 : 1, ancho);
        }
        if (!col.subcabecera.isEmpty()) {
            auto *s = new QLabel(col.subcabecera, this);
            s->setFont(cabecera);
            if (col.colorSubcabecera != QColor(Qt::black)) {
                QPalette p = s->palette();
                p.setColor(QPalette::WindowText, col.colorSubcabecera);
                s->setPalette(p);
            }
            s->setAlignment(Qt::AlignCenter);
            g->addWidget(s, 1, c);
        }
        // Twips serve here only as proportions: spare width is shared out by them, so a 1905
        // column gains nearly seven times what a 285 column does.
        g->setColumnStretch(c, col.anchoTwips);
        for (int f = 0; f < filas_; ++f) {
            auto *e = new ui::CampoTexto(this);
            e->setObjectName(QStringLiteral("%1_%2").arg(col.nombre).arg(f));
            e->setIndice(f);
            e->setFont(fuente);
            e->setMaxLength(col.maxCaracteres);
            e->setReadOnly(true);
            e->setColoresFoco(false);
            // Room for a full value of its length (a time, a date), never
            // more than its design width; free texts (calls, names) may
            // narrow to three fifths of that, the grid widens them when it can.
            const int cifras = QFontMetrics(fuente).horizontalAdvance(QString(col.maxCaracteres, QLatin1Char('0'))) + 10;
            // 15 twips make one pixel, so the design width of 735 caps the minimum at 49 px.
            int minimo = qMin(cifras, col.anchoTwips / 15);
            // The limit of 11 keeps numbers, dates and times at their full minimum. Operador, with
            // 35 characters and 1905 twips, may shrink from 127 px to 76.
            if (col.maxCaracteres > 11)
                minimo = minimo * 3 / 5;
            e->setMinimumWidth(qMax(14, minimo));
            e->setFrame(true);
            e->setFixedHeight(21);
            QPalette p = e->palette();
            p.setColor(QPalette::Base, Qt::white);
            p.setColor(QPalette::Text, col.texto);
            e->setPalette(p);
            if (col.negrita) {
                QFont n = fuente;
                n.setBold(true);
                e->setFont(n);
            }
            // Only the number cell takes the focus: it is the row's anchor.
            e->setFocusPolicy(c == 0 ? Qt::ClickFocus : Qt::NoFocus);
            // Rows are appended in order, so the position in the inner vector is the row number
            // that celda() uses.
            celdas_[size_t(c)].push_back(e);
            g->addWidget(e, 2 + f, c);
        }
    }
}

// Gives nullptr for a row outside 0 .. filas_-1 as well as for an unknown name, so callers must
// test the result. Names are matched case-sensitively.
ui::CampoTexto *CuadriculaQsos::celda(const QString &nombre, int fila) const
{
    const auto it = indices_.constFind(nombre);
    if (it == indices_.constEnd() || fila < 0 || fila >= filas_)
        return nullptr;
    return celdas_[size_t(*it)][size_t(fila)];
}

} // namespace qso
