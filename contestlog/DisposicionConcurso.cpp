#include "contestlog/DisposicionConcurso.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace contestlog {

namespace {

// Every item of `l` out, the items that are no layout deleted (their
// widgets stay with their parent); the layouts among them are handed back.
std::vector<QLayoutItem *> vaciaDisposicionConcurso(QLayout *l)
{
    std::vector<QLayoutItem *> disposiciones;
    while (l->count() > 0) {
        QLayoutItem *item = l->takeAt(0);
        if (item->layout())
            disposiciones.push_back(item);
        else
            delete item;
    }
    return disposiciones;
}

} // namespace

void ColocaPorColumnas(QGridLayout *g, const std::vector<QWidget *> &enOrden, int filas)
{
    if (!g || filas < 1)
        return;
    for (QLayoutItem *l : vaciaDisposicionConcurso(g))
        delete l;
    for (size_t k = 0; k < enOrden.size(); ++k)
        g->addWidget(enOrden[k], int(k) % filas, int(k) / filas);
}

void CajaEnRejilla(QWidget *marco, int porFila)
{
    auto *caja = marco ? qobject_cast<QBoxLayout *>(marco->layout()) : nullptr;
    if (!caja || porFila < 1)
        return;
    std::vector<QWidget *> widgets;
    for (int i = 0; i < caja->count(); ++i)
        if (QWidget *w = caja->itemAt(i)->widget())
            widgets.push_back(w);
    const QMargins margenes = caja->contentsMargins();
    const int espacio = caja->spacing();
    delete caja;
    auto *g = new QGridLayout(marco);
    g->setContentsMargins(margenes);
    g->setSpacing(espacio);
    for (size_t k = 0; k < widgets.size(); ++k)
        g->addWidget(widgets[k], int(k) / porFila, int(k) % porFila);
}

void AjustaMargenes(QWidget *raiz)
{
    if (!raiz)
        return;
    std::vector<QLayout *> pendientes;
    if (raiz->layout())
        pendientes.push_back(raiz->layout());
    for (QWidget *w : raiz->findChildren<QWidget *>())
        if (w->layout())
            pendientes.push_back(w->layout());
    while (!pendientes.empty()) {
        QLayout *l = pendientes.back();
        pendientes.pop_back();
        const QMargins m = l->contentsMargins();
        l->setContentsMargins(std::min(m.left(), 4), std::min(m.top(), 2), std::min(m.right(), 4),
                              std::min(m.bottom(), 2));
        if (auto *g = qobject_cast<QGridLayout *>(l)) {
            g->setHorizontalSpacing(std::min(g->horizontalSpacing(), 2));
            g->setVerticalSpacing(std::min(g->verticalSpacing(), 2));
        } else {
            l->setSpacing(std::min(l->spacing(), 2));
        }
        for (int i = 0; i < l->count(); ++i)
            if (QLayout *hija = l->itemAt(i)->layout())
                pendientes.push_back(hija);
    }
}

void PanelPaisEnCuatroFilas(QWidget *panel, QWidget *indicativo, std::initializer_list<QWidget *> cajas)
{
    auto *g = panel ? qobject_cast<QGridLayout *>(panel->layout()) : nullptr;
    if (!g || cajas.size() != 10)
        return;
    // The captions stand in the panel as its own labels, found by their text.
    const auto rotulo = [panel](const char *texto) -> QWidget * {
        for (QLabel *l : panel->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
            if (l->text() == QString::fromUtf8(texto))
                return l;
        return nullptr;
    };
    const std::vector<QWidget *> c(cajas);
    QWidget *const filas[4][6] = {
        {rotulo("<b>PAÍS</b>"), indicativo, rotulo("DXCC"), c[0], rotulo("Waz"), c[4]},
        {rotulo("País"), c[1], nullptr, nullptr, rotulo("Rumbo"), c[6]},
        {rotulo("Área"), c[2], rotulo("Continente"), c[3], rotulo("Itu"), c[5]},
        {rotulo("Latitud"), c[7], rotulo("Longitud"), c[8], rotulo("Km"), c[9]},
    };
    for (QLayoutItem *l : vaciaDisposicionConcurso(g))
        delete l;
    for (int f = 0; f < 4; ++f)
        for (int k = 0; k < 6; ++k) {
            QWidget *w = filas[f][k];
            if (!w)
                continue;
            // The country's name takes the place beside it too.
            g->addWidget(w, f, k, 1, (f == 1 && k == 1) ? 3 : 1);
        }
}

void ViasEnTresFilas(QWidget *frameVia, const std::vector<QWidget *> &vias, QWidget *satelites,
                     QWidget *portable, QWidget *zona, QWidget *locator)
{
    auto *g = frameVia ? qobject_cast<QGridLayout *>(frameVia->layout()) : nullptr;
    if (!g || vias.empty())
        return;
    QWidget *rotuloLocator = nullptr;
    for (QLabel *l : frameVia->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        if (g->indexOf(l) >= 0)
            rotuloLocator = l;
    QLayoutItem *opciones = nullptr, *cajasSatelite = nullptr;
    for (QLayoutItem *l : vaciaDisposicionConcurso(g)) {
        if (l->layout()->indexOf(vias.front()) >= 0)
            opciones = l;
        else
            cajasSatelite = l;
    }
    if (auto *o = opciones ? qobject_cast<QGridLayout *>(opciones->layout()) : nullptr) {
        for (QLayoutItem *l : vaciaDisposicionConcurso(o))
            delete l;
        for (size_t k = 0; k < vias.size(); ++k)
            o->addWidget(vias[k], int(k) / 3, int(k) % 3);
        g->addItem(o, 0, 0);
    }
    // Each row its own box: the grid's columns do not tie one row's
    // widths to another's.
    auto *lista = new QHBoxLayout;
    lista->setSpacing(2);
    lista->addWidget(satelites);
    if (cajasSatelite)
        lista->addItem(cajasSatelite);
    g->addLayout(lista, 1, 0);
    auto *situacion = new QHBoxLayout;
    situacion->setSpacing(2);
    situacion->addWidget(portable);
    situacion->addWidget(zona, 1);
    if (rotuloLocator)
        situacion->addWidget(rotuloLocator);
    situacion->addWidget(locator);
    g->addLayout(situacion, 2, 0);
}

void ParesEnFilas(QGridLayout *g, const std::vector<QWidget *> &cajas, int porFila)
{
    if (!g || porFila < 1)
        return;
    std::vector<std::pair<QWidget *, QWidget *>> pares;
    for (QWidget *caja : cajas) {
        const int i = g->indexOf(caja);
        if (i < 0)
            return;
        int fila = 0, col = 0, filas = 1, cols = 1;
        g->getItemPosition(i, &fila, &col, &filas, &cols);
        QLayoutItem *izquierda = col > 0 ? g->itemAtPosition(fila, col - 1) : nullptr;
        pares.push_back({izquierda ? izquierda->widget() : nullptr, caja});
    }
    for (QLayoutItem *l : vaciaDisposicionConcurso(g))
        delete l;
    for (size_t k = 0; k < pares.size(); ++k) {
        const int fila = int(k) / porFila, col = 2 * (int(k) % porFila);
        if (pares[k].first)
            g->addWidget(pares[k].first, fila, col);
        const int ancho = k + 1 == pares.size() ? 2 * porFila - col - 1 : 1;
        g->addWidget(pares[k].second, fila, col + 1, 1, ancho);
    }
    for (int c = 0; c < 2 * porFila; ++c)
        g->setColumnStretch(c, c % 2);
}

} // namespace contestlog
