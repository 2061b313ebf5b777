#include "qso/ControlesRegistro.h"

#include "qso/Brujula.h"
#include "qso/CuadriculaQsos.h"
#include "qso/CuadroBandas.h"
#include "qso/VentanaEstacion.h"
#include "qso/VentanaRegistro.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace qso {

QString RotuloCajaQso(int caja)
{
    static const char *const rotulos[39] = {
        "N.QSO", "Base", "Fecha", "Hora", "Indicativo", "Operador", "Provincia", "Municipio", "Cód. Mun.",
        "Banda", "Modo", "RST Env.", "RST Rec.", "Pide QSL", "Vía", "QRP", "Concurso", "Edición",
        "Literal Rec.", "Locator Rec.", "Numeral Rec.", "Literal Env.", "Locator Env.", "Numeral Env.",
        "Puntos Env.", "Puntos Rec.", "Multiplic.", "Duplicado", "Envío QSL", "Recibo QSL", "QSL Manager",
        "Notas", "Km", "Dxcc", "Pueblo", "Satélite", "Frec. Entrada", "Frec. Salida", "Indicativo usado"};
    return caja >= 0 && caja < 39 ? QString::fromUtf8(rotulos[caja]) : QString();
}

QString RotuloCajaEstacion(int caja)
{
    static const char *const rotulos[13] = {"Indicativo", "Operador", "Locator", "Municipio", "Poblacion",
                                            "Apdo.", "Calle", "País", "Provincia", "Teléfono", "Notas",
                                            "DME", "C.P."};
    return caja >= 0 && caja < 13 ? QString::fromUtf8(rotulos[caja]) : QString();
}

int AltoCaja(const QWidget *caja)
{
    // The text's height, the frame and one pixel above and below it.
    return caja->fontMetrics().height() + 6;
}

void BotonesAjustados(QWidget *raiz)
{
    for (QPushButton *b : raiz->findChildren<QPushButton *>()) {
        const QString texto = b->text();
        if (texto.isEmpty())
            continue;
        const int ancho = b->fontMetrics().size(Qt::TextShowMnemonic, texto).width() + 16;
        b->setMinimumWidth(std::min(ancho, b->sizeHint().width()));
    }
}

QGridLayout *RejillaConMiembro(QWidget *miembro)
{
    const std::function<QGridLayout *(QLayout *)> busca = [&](QLayout *l) -> QGridLayout * {
        if (!l)
            return nullptr;
        if (auto *r = qobject_cast<QGridLayout *>(l); r && r->indexOf(miembro) >= 0)
            return r;
        for (int i = 0; i < l->count(); ++i)
            if (QGridLayout *r = busca(l->itemAt(i)->layout()))
                return r;
        return nullptr;
    };
    for (QWidget *p = miembro->parentWidget(); p; p = p->parentWidget())
        if (QGridLayout *g = busca(p->layout()))
            return g;
    return nullptr;
}

void RepartePorFilas(QWidget *miembro, int porFila)
{
    QGridLayout *g = RejillaConMiembro(miembro);
    if (!g)
        return;
    // In their order on the grid: row by row, left to right.
    std::vector<std::pair<std::pair<int, int>, QLayoutItem *>> items;
    while (g->count() > 0) {
        int fila = 0, col = 0, filas = 1, cols = 1;
        g->getItemPosition(0, &fila, &col, &filas, &cols);
        items.push_back({{fila, col}, g->takeAt(0)});
    }
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (size_t k = 0; k < items.size(); ++k)
        g->addItem(items[k].second, int(k) / porFila, int(k) % porFila);
}

namespace {

ui::CampoTexto *cajaPanel(QWidget *padre, const QString &nombre)
{
    auto *c = new ui::CampoTexto(padre);
    c->setObjectName(nombre);
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
    c->setColoresFoco(false);
    c->setMinimumWidth(30);
    return c;
}

QLabel *rotulo(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Places rows of (box, span) pairs as label + box into `g`, each pair taking
// two grid columns (or more with a span).
struct Casilla {
    int caja;
    int ancho = 1;
};

template <typename Caja, typename Rotulo>
void disponeFilas(QGridLayout *g, const std::vector<std::vector<Casilla>> &filas, Caja caja, Rotulo rotuloDe,
                  QWidget *padre, std::array<QLabel *, 39> *rotulos = nullptr)
{
    for (int f = 0; f < int(filas.size()); ++f) {
        int col = 0;
        for (const Casilla &c : filas[size_t(f)]) {
            QLabel *l = rotulo(rotuloDe(c.caja), padre);
            if (rotulos)
                (*rotulos)[size_t(c.caja)] = l;
            g->addWidget(l, f, col);
            g->addWidget(caja(c.caja), f, col + 1, 1, 2 * c.ancho - 1);
            col += 2 * c.ancho;
        }
    }
}

void creaDatosQsos(VentanaRegistro &v, ControlesRegistro &c)
{
    QFrame *d = v.datosQsos();
    d->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(d);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(1);
    c.operadorDig = new QLineEdit(d);
    c.operadorDig->setObjectName(QStringLiteral("OperadorDig"));
    c.operadorDig->setVisible(false);
    disponeFilas(g,
                 {{{0}, {2}, {3}},
                  {{4}, {38}, {1}},
                  {{5, 2}, {33}},
                  {{6}, {7}, {8}},
                  {{34}, {19}, {22}},
                  {{9}, {10}, {14}},
                  {{11}, {12}, {15}},
                  {{13}, {28}, {29}},
                  {{30}, {32}, {27}},
                  {{16}, {17}, {18}},
                  {{20}, {21}, {23}},
                  {{24}, {25}, {26}},
                  {{35}, {36}, {37}},
                  {{31, 3}}},
                 [&v](int i) { return v.text1(i); }, RotuloCajaQso, d, &c.rotulosText1);
    for (int col = 1; col < 6; col += 2)
        g->setColumnStretch(col, 1);
    // Never narrower than the values they show: a date, a call, a mode, a locator.
    const std::pair<int, const char *> muestras[] = {{2, "16-12-2026"}, {3, "10:20"}, {4, "EA7ZZZ/P"},
                                                     {38, "EA7ZZZ/P"}, {9, "1296"}, {10, "RTTY"},
                                                     {19, "IN80DK"}, {22, "IN80DK"}};
    for (const auto &[i, muestra] : muestras)
        v.text1(i)->setMinimumWidth(v.text1(i)->fontMetrics().horizontalAdvance(QLatin1String(muestra)) + 14);
    for (int i = 0; i < VentanaRegistro::kCajasQso; ++i)
        v.text1(i)->setFixedHeight(AltoCaja(v.text1(i)));
    // Boxes 9, 10 and 18 each get the button that opens their pick list; the
    // lists float over the panel under their box.
    const int conLista[3] = {9, 10, 18};
    for (int k = 0; k < 3; ++k) {
        ui::CampoTexto *caja = v.text1(conLista[k]);
        int fila = 0, col = 0, filas = 1, cols = 1;
        g->getItemPosition(g->indexOf(caja), &fila, &col, &filas, &cols);
        g->removeWidget(caja);
        auto *celda = new QHBoxLayout;
        celda->setSpacing(0);
        celda->addWidget(caja, 1);
        auto *boton = new QPushButton(QStringLiteral("\u25BC"), d);
        boton->setObjectName(QStringLiteral("VerBandasModos_%1").arg(k));
        boton->setFixedSize(20, AltoCaja(caja));
        boton->setAutoDefault(false);
        boton->setEnabled(false);
        celda->addWidget(boton);
        g->addLayout(celda, fila, col, filas, cols);
        c.verBandasModos[size_t(k)] = boton;
        auto *lista = new QListWidget(d);
        lista->setObjectName(QStringLiteral("ListaBandasModos_%1").arg(k));
        lista->setVisible(false);
        c.listaBandasModos[size_t(k)] = lista;
    }
    c.timer2 = new QTimer(d);
    c.timer2->setObjectName(QStringLiteral("Timer2"));
}

void creaEstaciones(VentanaEstacion &v, ControlesEstacion &c)
{
    QFrame *f = v.frameEstaciones();
    f->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(f);
    g->setContentsMargins(4, 1, 4, 1);
    g->setVerticalSpacing(0);
    auto *fuentes = new QHBoxLayout;
    fuentes->addWidget(new QLabel(QStringLiteral("<b>ESTACIÓN</b>   Datos desde:"), f));
    for (QPushButton *b : {v.baseLocal(), v.datosVextrel(), v.callBook(), v.hamCall(), v.fichaWeb()}) {
        b->setFocusPolicy(Qt::NoFocus);
        fuentes->addWidget(b);
    }
    fuentes->addStretch();
    c.direccion = new QPushButton(QStringLiteral("E&tiqueta"), f);
    c.direccion->setObjectName(QStringLiteral("Direccion"));
    c.direccion->setFocusPolicy(Qt::NoFocus);
    fuentes->addWidget(c.direccion);
    g->addLayout(fuentes, 0, 0);
    // Under the source keys, the whole width of the panel.
    auto *origen = new QLabel(QStringLiteral("El origen de los datos figura resaltado. Pulsar otro botón para obtener "
                                             "datos de otras fuentes."),
                              f);
    origen->setObjectName(QStringLiteral("LabelOrigenDatos"));
    // In a smaller type, tight under the keys: the windows keep the height
    // they were drawn with.
    QFont letra = origen->font();
    letra.setPointSizeF(letra.pointSizeF() * 0.8);
    origen->setFont(letra);
    origen->setContentsMargins(0, 0, 0, 0);
    g->addWidget(origen, 1, 0);
    g->setRowMinimumHeight(1, 0);
    auto *cajas = new QGridLayout;
    cajas->setVerticalSpacing(0);
    for (int i = 0; i < 13; ++i)
        v.text2(i)->setFixedHeight(AltoCaja(v.text2(i)));
    disponeFilas(cajas,
                 {{{0}, {1, 2}}, {{6, 2}, {5}}, {{12}, {4}, {3}}, {{11}, {8}, {7}}, {{2}, {9}}, {{10, 3}}},
                 [&v](int i) { return v.text2(i); }, RotuloCajaEstacion, f);
    for (int col = 1; col < 6; col += 2)
        cajas->setColumnStretch(col, 1);
    g->addLayout(cajas, 2, 0);
}

void creaPanelDxcc(VentanaEstacion &v, ControlesEstacion &c)
{
    auto *p = new QFrame(&v);
    p->setObjectName(QStringLiteral("PanelDxcc"));
    p->setFrameShape(QFrame::StyledPanel);
    c.panelDxcc = p;
    c.pais = cajaPanel(p, QStringLiteral("Pais"));
    c.area = cajaPanel(p, QStringLiteral("Area"));
    c.area->setMinimumWidth(c.area->fontMetrics().horizontalAdvance(QStringLiteral("ANDALUCIA")) + 14);
    c.latitud = cajaPanel(p, QStringLiteral("Latitud"));
    c.longitud = cajaPanel(p, QStringLiteral("Longitud"));
    c.distanciaPais = cajaPanel(p, QStringLiteral("DistanciaPais"));
    c.rumboPais = cajaPanel(p, QStringLiteral("RumboPais"));
    for (ui::CampoTexto *propia : {v.prefijo(), v.continente(), v.waz(), v.itu()}) {
        propia->setParent(p);
        propia->setReadOnly(true);
        propia->setFocusPolicy(Qt::NoFocus);
        propia->setColoresFoco(false);
        propia->setMinimumWidth(30);
    }
    c.mapas = new QPushButton(QStringLiteral("Ma&pas"), p);
    c.mapas->setObjectName(QStringLiteral("Mapas"));
    c.mapas->setFocusPolicy(Qt::NoFocus);
    c.labelIndicativoPropio = new QLabel(p);
    c.labelIndicativoPropio->setObjectName(QStringLiteral("LabelIndicativoPropio"));
    QFont n = c.labelIndicativoPropio->font();
    n.setBold(true);
    c.labelIndicativoPropio->setFont(n);
    for (ui::CampoTexto *caja : {v.prefijo(), v.continente(), v.waz(), v.itu(), c.pais, c.area, c.latitud,
                                 c.longitud, c.distanciaPais, c.rumboPais})
        caja->setFixedHeight(AltoCaja(caja));
    c.cabeceraPais = new QWidget(p);
    c.cabeceraPais->setObjectName(QStringLiteral("CabeceraPais"));
    c.labelIndicativoPropio->setParent(c.cabeceraPais);
    auto *cabecera = new QHBoxLayout(c.cabeceraPais);
    cabecera->setContentsMargins(0, 0, 0, 0);
    cabecera->setSpacing(2);
    cabecera->addWidget(c.labelIndicativoPropio);
    cabecera->addStretch(1);
    // Bounded like the panel's other boxes, so that maximising and restoring
    // the window gives back its design size.
    const int espejos[] = {6, 10, 11};
    for (size_t i = 0; i < c.espejoCat.size(); ++i) {
        ui::CampoTexto *e = cajaPanel(c.cabeceraPais, QStringLiteral("CatDisplay_%1").arg(espejos[i]));
        e->setAlignment(Qt::AlignRight);
        e->setFixedHeight(AltoCaja(e));
        e->setVisible(false);
        c.espejoCat[i] = e;
        cabecera->addWidget(e);
    }
    auto *g = new QGridLayout(p);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(1);
    auto *titulo = new QLabel(QStringLiteral("<b>PAÍS</b>"), p);
    g->addWidget(titulo, 0, 0);
    g->addWidget(c.cabeceraPais, 0, 1, 1, 3);
    g->addWidget(c.mapas, 0, 4, 1, 2);
    const std::pair<const char *, QWidget *> filas[][3] = {
        {{"DXCC", v.prefijo()}, {"País", c.pais}, {nullptr, nullptr}},
        {{"Área", c.area}, {"Continente", v.continente()}, {nullptr, nullptr}},
        {{"Waz", v.waz()}, {"Itu", v.itu()}, {"Rumbo", c.rumboPais}},
        {{"Latitud", c.latitud}, {"Longitud", c.longitud}, {"Km", c.distanciaPais}}};
    for (int f = 0; f < 4; ++f) {
        for (int k = 0; k < 3; ++k) {
            const auto &[texto, w] = filas[f][k];
            if (!texto)
                continue;
            QLabel *l = rotulo(QString::fromUtf8(texto), p);
            if (w == v.prefijo())
                l->setObjectName(QStringLiteral("Label94_0"));   // the nets window's hover names it
            g->addWidget(l, f + 1, 2 * k);
            const bool ancho = (f < 2 && k == 1);
            g->addWidget(w, f + 1, 2 * k + 1, 1, ancho ? 3 : 1);
        }
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 1);
}

void creaPanelDistancia(VentanaEstacion &v, ControlesEstacion &c)
{
    auto *p = new QFrame(&v);
    p->setObjectName(QStringLiteral("PanelDistancia"));
    p->setFrameShape(QFrame::StyledPanel);
    c.panelDistancia = p;
    c.catDisplay3 = new QLabel(QStringLiteral("PAIS A"), p);
    c.catDisplay3->setObjectName(QStringLiteral("CatDisplay_3"));
    c.catDisplay3->setAlignment(Qt::AlignCenter);
    QFont n = c.catDisplay3->font();
    n.setBold(true);
    c.catDisplay3->setFont(n);
    c.kmDistancia = cajaPanel(p, QStringLiteral("KmDistancia"));
    c.kmDistancia->setText(QStringLiteral("0"));
    c.rumbo = cajaPanel(p, QStringLiteral("Rumbo"));
    c.brujula = new Brujula(p);
    c.brujula->setFixedSize(72, 72);
    c.kmDistancia->setFixedHeight(AltoCaja(c.kmDistancia));
    c.rumbo->setFixedHeight(AltoCaja(c.rumbo));
    auto *g = new QGridLayout(p);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(2);
    g->addWidget(c.catDisplay3, 0, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Km"), p), 1, 0);
    g->addWidget(c.kmDistancia, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Rumbo"), p), 2, 0);
    g->addWidget(c.rumbo, 2, 1);
    g->addWidget(c.brujula, 0, 2, 3, 1);
}

QGroupBox *grupo(QWidget *padre, const char *nombre, const QString &titulo)
{
    auto *b = new QGroupBox(titulo, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

ui::CampoTexto *cajaValor(QWidget *padre, const QString &nombre, int longitud)
{
    auto *c = new ui::CampoTexto(padre);
    c->setObjectName(nombre);
    c->setColoresFoco(false);   // the panels paint their own focus colours
    if (longitud > 0)
        c->setMaxLength(longitud);
    return c;
}

void creaValoresQso(VentanaRegistro &v, ControlesRegistro &c)
{
    c.frameBanda = grupo(&v, "FrameBanda", QStringLiteral("BANDA MHZ"));
    auto *gb = new QGridLayout(c.frameBanda);
    gb->setContentsMargins(4, 2, 4, 2);
    gb->setVerticalSpacing(0);
    for (int i = 0; i < VentanaRegistro::kBandas; ++i) {
        v.option3D1(i)->setParent(c.frameBanda);
        v.option3D1(i)->setFocusPolicy(Qt::NoFocus);
        gb->addWidget(v.option3D1(i), i % 7, i / 7);
    }
    c.frameModo = grupo(&v, "FrameModo", QStringLiteral("MODO"));
    auto *gm = new QGridLayout(c.frameModo);
    gm->setContentsMargins(4, 2, 4, 2);
    gm->setVerticalSpacing(0);
    for (int i = 0; i < VentanaRegistro::kModos; ++i) {
        v.option3D2(i)->setParent(c.frameModo);
        v.option3D2(i)->setFocusPolicy(Qt::NoFocus);
        gm->addWidget(v.option3D2(i), i % 6, i / 6);
    }

    // The five situations are one choice although "Portable en" sits in the
    // via frame beside its call area and locator.
    c.frameBase = grupo(&v, "FrameBase", QStringLiteral("Situación"));
    auto *gs = new QVBoxLayout(c.frameBase);
    gs->setContentsMargins(4, 2, 4, 2);
    gs->setSpacing(0);
    c.frameQsoVia = grupo(&v, "FrameQsoVia", QStringLiteral("QSO"));
    auto *situaciones = new QButtonGroup(c.frameBase);
    const char *rotulosSituacion[] = {"FIJA", "Móvil", "Móvil A.", "Móvil M.", "Portable en"};
    for (int i = 0; i < 5; ++i) {
        auto *o = new QRadioButton(QString::fromUtf8(rotulosSituacion[i]), i < 4 ? c.frameBase : c.frameQsoVia);
        o->setObjectName(QStringLiteral("Option3D3_%1").arg(i));
        o->setFocusPolicy(Qt::NoFocus);
        situaciones->addButton(o, i);
        c.option3D3[size_t(i)] = o;
        if (i < 4)
            gs->addWidget(o);
    }
    c.option3D3[0]->setChecked(true);
    c.ssCheck1 = new QCheckBox(QStringLiteral("QRP"), c.frameBase);
    c.ssCheck1->setObjectName(QStringLiteral("SSCheck1"));
    c.ssCheck1->setFocusPolicy(Qt::NoFocus);
    gs->addWidget(c.ssCheck1);

    auto *gv = new QGridLayout(c.frameQsoVia);
    gv->setContentsMargins(4, 2, 4, 2);
    gv->setVerticalSpacing(1);
    auto *opciones = new QGridLayout;
    gv->addLayout(opciones, 0, 0, 1, 6);
    auto *vias = new QButtonGroup(c.frameQsoVia);
    // The contest log names the moon bounce in full.
    const char *rotulosVia[] = {"Normal", "Satélite", "Disp.Meteórica",
                                v.esLogConcurso() ? "Rebote Lunar" : "Reb. Lunar", "Repe", "TR"};
    for (int i = 0; i < VentanaRegistro::kVias; ++i) {
        v.option3D4(i)->setParent(c.frameQsoVia);
        v.option3D4(i)->setText(QString::fromUtf8(rotulosVia[i]));
        v.option3D4(i)->setFocusPolicy(Qt::NoFocus);
        vias->addButton(v.option3D4(i), i);
        opciones->addWidget(v.option3D4(i), i / 2, i % 2);
    }
    v.option3D4(0)->setChecked(true);
    c.listaSatelites = new QComboBox(c.frameQsoVia);
    c.listaSatelites->setObjectName(QStringLiteral("ListaSatelites"));
    gv->addWidget(c.listaSatelites, 1, 0, 1, 6);
    auto *fila = new QHBoxLayout;
    fila->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        c.satelite[size_t(i)] = cajaValor(c.frameQsoVia, QStringLiteral("Satelite_%1").arg(i), 0);
        c.satelite[size_t(i)]->setMinimumWidth(36);
        c.satelite[size_t(i)]->setFixedHeight(AltoCaja(c.satelite[size_t(i)]));
        fila->addWidget(c.satelite[size_t(i)]);
    }
    gv->addLayout(fila, 2, 0, 1, 6);
    c.textBase = cajaValor(c.frameQsoVia, QStringLiteral("TextBase"), 4);
    c.textBase->setEnabled(false);
    c.miLocatorPortable = cajaValor(c.frameQsoVia, QStringLiteral("MiLocatorPortable"), 6);
    c.miLocatorPortable->setEnabled(false);
    for (ui::CampoTexto *caja : {c.textBase, c.miLocatorPortable}) {
        caja->setFixedHeight(AltoCaja(caja));
        caja->setMinimumWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("IN80DK")) + 14);
    }
    gv->addWidget(c.option3D3[4], 3, 0, 1, 3);
    gv->addWidget(c.textBase, 3, 3, 1, 3);
    gv->addWidget(rotulo(QStringLiteral("Locator"), c.frameQsoVia), 4, 0, 1, 3);
    gv->addWidget(c.miLocatorPortable, 4, 3, 1, 3);

    c.frameDefBanda = grupo(&v, "FrameDefBanda", QStringLiteral("DEFINIR NUEVA BANDA"));
    auto *db = new QVBoxLayout(c.frameDefBanda);
    db->addWidget(new QLabel(QStringLiteral("NUEVA BANDA"), c.frameDefBanda));
    c.textBanda = cajaValor(c.frameDefBanda, QStringLiteral("TextBanda"), 10);
    db->addWidget(c.textBanda);
    db->addStretch();
    c.frameDefBanda->setVisible(false);
    c.frameDefModo = grupo(&v, "FrameDefModo", QStringLiteral("DEFINIR MODO"));
    auto *dm = new QVBoxLayout(c.frameDefModo);
    dm->addWidget(new QLabel(QStringLiteral("Nuevo Modo"), c.frameDefModo));
    c.textModo = cajaValor(c.frameDefModo, QStringLiteral("TextModo"), 6);
    // The captions of the two report styles are each window's own.
    c.rts59 = new QRadioButton(c.frameDefModo);
    c.rts59->setObjectName(QStringLiteral("Rts59"));
    c.rts599 = new QRadioButton(c.frameDefModo);
    c.rts599->setObjectName(QStringLiteral("Rts599"));
    dm->addWidget(c.textModo);
    dm->addWidget(c.rts59);
    dm->addWidget(c.rts599);
    dm->addStretch();
    c.frameDefModo->setVisible(false);
}

void creaTransverter(VentanaRegistro &v, ControlesRegistro &c)
{
    auto *p = new QFrame(&v);
    p->setObjectName(QStringLiteral("PanelTransverter"));
    p->setFrameShape(QFrame::StyledPanel);
    c.panelTransverter = p;
    c.transverter = new QCheckBox(QStringLiteral("Transverter"), p);
    c.transverter->setObjectName(QStringLiteral("Transverter"));
    c.transverterDe = new QComboBox(p);
    c.transverterDe->setObjectName(QStringLiteral("TransverterDe"));
    c.transverterA = new QComboBox(p);
    c.transverterA->setObjectName(QStringLiteral("TransverterA"));
    c.clusterOn = new QPushButton(QStringLiteral("&O CLUSTER ON"), p);
    c.clusterOn->setObjectName(QStringLiteral("ClusterON"));
    c.clusterOff = new QPushButton(QStringLiteral("&F CLUSTER OFF"), p);
    c.clusterOff->setObjectName(QStringLiteral("ClusterOFF"));
    c.clusterOff->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{c.transverter, c.transverterDe, c.transverterA,
                                                       c.clusterOn, c.clusterOff})
        w->setFocusPolicy(Qt::NoFocus);
    // The transverter row reads as a sentence ("de 144 Mhz. a 28 Mhz."),
    // the cluster switches beside its check box, and under them what the
    // mapping changes.
    auto *g = new QGridLayout(p);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(2);
    g->setHorizontalSpacing(3);
    g->addWidget(c.transverter, 0, 0, 1, 3);
    auto *botones = new QHBoxLayout;
    botones->addWidget(c.clusterOn);
    botones->addWidget(c.clusterOff);
    g->addLayout(botones, 0, 3, 1, 3);
    g->addWidget(rotulo(QStringLiteral("de"), p), 1, 0);
    g->addWidget(c.transverterDe, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Mhz. a"), p), 1, 2);
    g->addWidget(c.transverterA, 1, 3);
    auto *mhz = new QLabel(QStringLiteral("Mhz."), p);
    g->addWidget(mhz, 1, 4);
    auto *nota = new QLabel(QStringLiteral("Con el Transverter activado sólo cambia la frecuencia que se envía al "
                                           "equipo por el CAT al seleccionar un spot en la lista del Cluster."),
                            p);
    nota->setObjectName(QStringLiteral("NotaTransverter"));
    nota->setWordWrap(true);
    g->addWidget(nota, 2, 0, 1, 6);
    g->setColumnStretch(5, 1);
}

void creaCluster(VentanaRegistro &v, ControlesRegistro &c)
{
    auto *p = new QFrame(&v);
    p->setObjectName(QStringLiteral("PanelCluster"));
    p->setFrameShape(QFrame::StyledPanel);
    c.panelCluster = p;
    auto *g = new QVBoxLayout(p);
    v.listaCluster()->setParent(p);
    v.listaAnuncios()->setParent(p);
    g->addWidget(v.listaCluster(), 3);
    g->addWidget(v.listaAnuncios(), 1);
    p->setVisible(false);
}

} // namespace

void CreaControlesEstacion(VentanaEstacion &v, ControlesEstacion &c)
{
    creaEstaciones(v, c);
    creaPanelDxcc(v, c);
    creaPanelDistancia(v, c);
    c.panelEstadistica = new CuadroBandas(v.tituloEstadistica(), &v);
    c.frameLista = new CuadriculaQsos(CuadriculaQsos::columnasLibro(), 7, &v);
}

void CreaControlesRegistro(VentanaRegistro &v, ControlesRegistro &c)
{
    creaDatosQsos(v, c);
    CreaControlesEstacion(v, c);
    creaValoresQso(v, c);
    creaTransverter(v, c);
    creaCluster(v, c);
    c.aceptar = new QPushButton(QStringLiteral("Aceptar"), &v);
    c.aceptar->setObjectName(QStringLiteral("Aceptar"));
    c.cancelar = new QPushButton(QStringLiteral("Cancelar"), &v);
    c.cancelar->setObjectName(QStringLiteral("Cancelar"));
}

} // namespace qso
