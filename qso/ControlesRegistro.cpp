#include "qso/ControlesRegistro.h"

#include "qso/Brujula.h"
#include "qso/CuadriculaQsos.h"
#include "qso/CuadroBandas.h"
#include "qso/VentanaRegistro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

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
    static const char *const rotulos[13] = {"Indicativo", "Operador", "Locator", "Municipio", "Población",
                                            "Apdo.", "Calle", "País", "Provincia", "Teléfono", "Notas",
                                            "Cód. Mun.", "C. Postal"};
    return caja >= 0 && caja < 13 ? QString::fromUtf8(rotulos[caja]) : QString();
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
    g->setContentsMargins(4, 3, 4, 3);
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
    c.timer2 = new QTimer(d);
    c.timer2->setObjectName(QStringLiteral("Timer2"));
}

void creaEstaciones(VentanaRegistro &v, ControlesRegistro &c)
{
    QFrame *f = v.frameEstaciones();
    f->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(f);
    g->setContentsMargins(4, 4, 4, 4);
    g->setVerticalSpacing(2);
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
    auto *cajas = new QGridLayout;
    cajas->setVerticalSpacing(2);
    disponeFilas(cajas,
                 {{{0}, {1, 2}}, {{6, 2}, {5}}, {{12}, {4}, {3}}, {{11}, {8}, {7}}, {{2}, {9}}, {{10, 3}}},
                 [&v](int i) { return v.text2(i); }, RotuloCajaEstacion, f);
    for (int col = 1; col < 6; col += 2)
        cajas->setColumnStretch(col, 1);
    g->addLayout(cajas, 1, 0);
}

void creaPanelDxcc(VentanaRegistro &v, ControlesRegistro &c)
{
    auto *p = new QFrame(&v);
    p->setObjectName(QStringLiteral("PanelDxcc"));
    p->setFrameShape(QFrame::StyledPanel);
    c.panelDxcc = p;
    c.pais = cajaPanel(p, QStringLiteral("Pais"));
    c.area = cajaPanel(p, QStringLiteral("Area"));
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
    auto *g = new QGridLayout(p);
    g->setContentsMargins(4, 4, 4, 4);
    g->setVerticalSpacing(2);
    auto *titulo = new QLabel(QStringLiteral("<b>PAÍS</b>"), p);
    g->addWidget(titulo, 0, 0);
    g->addWidget(c.labelIndicativoPropio, 0, 1, 1, 3);
    g->addWidget(c.mapas, 0, 4, 1, 2);
    const std::pair<const char *, QWidget *> filas[][3] = {
        {{"Prefijo", v.prefijo()}, {"País", c.pais}, {nullptr, nullptr}},
        {{"Área", c.area}, {"Continente", v.continente()}, {nullptr, nullptr}},
        {{"Waz", v.waz()}, {"Itu", v.itu()}, {"Rumbo", c.rumboPais}},
        {{"Latitud", c.latitud}, {"Longitud", c.longitud}, {"Km", c.distanciaPais}}};
    for (int f = 0; f < 4; ++f) {
        for (int k = 0; k < 3; ++k) {
            const auto &[texto, w] = filas[f][k];
            if (!texto)
                continue;
            g->addWidget(rotulo(QString::fromUtf8(texto), p), f + 1, 2 * k);
            const bool ancho = (f < 2 && k == 1);
            g->addWidget(w, f + 1, 2 * k + 1, 1, ancho ? 3 : 1);
        }
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 1);
}

void creaPanelDistancia(VentanaRegistro &v, ControlesRegistro &c)
{
    auto *p = new QFrame(&v);
    p->setObjectName(QStringLiteral("FrameMenu_1"));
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
    c.brujula->setFixedSize(84, 84);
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

void creaValoresQso(VentanaRegistro &v, ControlesRegistro &c)
{
    c.frameBanda = grupo(&v, "FrameBanda", QStringLiteral("Banda"));
    auto *gb = new QGridLayout(c.frameBanda);
    gb->setVerticalSpacing(0);
    for (int i = 0; i < VentanaRegistro::kBandas; ++i) {
        v.option3D1(i)->setParent(c.frameBanda);
        gb->addWidget(v.option3D1(i), i % 7, i / 7);
    }
    c.frameModo = grupo(&v, "FrameModo", QStringLiteral("Modo"));
    auto *gm = new QGridLayout(c.frameModo);
    gm->setVerticalSpacing(0);
    for (int i = 0; i < VentanaRegistro::kModos; ++i) {
        v.option3D2(i)->setParent(c.frameModo);
        gm->addWidget(v.option3D2(i), i % 6, i / 6);
    }
    c.frameBase = grupo(&v, "FrameBase", QStringLiteral("Situación"));
    auto *gs = new QVBoxLayout(c.frameBase);
    gs->setSpacing(0);
    const char *situaciones[] = {"FIJA", "Móvil", "Móvil M.", "Móvil A.", "Portable en"};
    for (int i = 0; i < 5; ++i) {
        c.option3D3[size_t(i)] = new QRadioButton(QString::fromUtf8(situaciones[i]), c.frameBase);
        c.option3D3[size_t(i)]->setObjectName(QStringLiteral("Option3D3_%1").arg(i));
        gs->addWidget(c.option3D3[size_t(i)]);
    }
    c.option3D3[0]->setChecked(true);
    c.ssCheck1 = new QCheckBox(QStringLiteral("QRP"), c.frameBase);
    c.ssCheck1->setObjectName(QStringLiteral("SSCheck1"));
    gs->addWidget(c.ssCheck1);

    c.frameQsoVia = grupo(&v, "FrameQsoVia", QStringLiteral("Vía del QSO"));
    auto *gv = new QGridLayout(c.frameQsoVia);
    gv->setVerticalSpacing(1);
    const char *vias[] = {"Normal", "SAT", "MS", "EME", "REP", "TR"};
    for (int i = 0; i < VentanaRegistro::kVias; ++i) {
        v.option3D4(i)->setParent(c.frameQsoVia);
        v.option3D4(i)->setText(QString::fromLatin1(vias[i]));
        gv->addWidget(v.option3D4(i), i / 3, i % 3);
    }
    v.option3D4(0)->setChecked(true);
    c.textBase = new QLineEdit(c.frameQsoVia);
    c.textBase->setObjectName(QStringLiteral("TextBase"));
    c.textBase->setMaxLength(4);
    c.textBase->setEnabled(false);
    c.miLocatorPortable = new QLineEdit(c.frameQsoVia);
    c.miLocatorPortable->setObjectName(QStringLiteral("MiLocatorPortable"));
    c.miLocatorPortable->setMaxLength(6);
    c.miLocatorPortable->setEnabled(false);
    gv->addWidget(rotulo(QStringLiteral("Portable"), c.frameQsoVia), 2, 0);
    gv->addWidget(c.textBase, 2, 1);
    gv->addWidget(c.miLocatorPortable, 2, 2);
    c.listaSatelites = new QComboBox(c.frameQsoVia);
    c.listaSatelites->setObjectName(QStringLiteral("ListaSatelites"));
    gv->addWidget(rotulo(QStringLiteral("Satélite"), c.frameQsoVia), 3, 0);
    gv->addWidget(c.listaSatelites, 3, 1, 1, 2);
    auto *fila = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        c.satelite[size_t(i)] = new QLineEdit(c.frameQsoVia);
        c.satelite[size_t(i)]->setObjectName(QStringLiteral("Satelite_%1").arg(i));
        c.satelite[size_t(i)]->setReadOnly(true);
        c.satelite[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        c.satelite[size_t(i)]->setMinimumWidth(36);
        fila->addWidget(c.satelite[size_t(i)]);
    }
    gv->addLayout(fila, 4, 0, 1, 3);

    c.frameDefBanda = grupo(&v, "FrameDefBanda", QStringLiteral("Nueva banda"));
    auto *db = new QHBoxLayout(c.frameDefBanda);
    c.textBanda = new QLineEdit(c.frameDefBanda);
    c.textBanda->setObjectName(QStringLiteral("TextBanda"));
    c.textBanda->setMaxLength(10);
    db->addWidget(c.textBanda);
    c.frameDefBanda->setVisible(false);
    c.frameDefModo = grupo(&v, "FrameDefModo", QStringLiteral("Nuevo modo"));
    auto *dm = new QHBoxLayout(c.frameDefModo);
    c.textModo = new QLineEdit(c.frameDefModo);
    c.textModo->setObjectName(QStringLiteral("TextModo"));
    c.textModo->setMaxLength(6);
    c.rts599 = new QRadioButton(QStringLiteral("599"), c.frameDefModo);
    c.rts599->setObjectName(QStringLiteral("Rts599"));
    c.rts59 = new QRadioButton(QStringLiteral("59"), c.frameDefModo);
    c.rts59->setObjectName(QStringLiteral("Rts59"));
    dm->addWidget(c.textModo);
    dm->addWidget(c.rts599);
    dm->addWidget(c.rts59);
    c.frameDefModo->setVisible(false);
}

void creaTransverter(VentanaRegistro &v, ControlesRegistro &c)
{
    auto *p = new QFrame(&v);
    p->setObjectName(QStringLiteral("FrameMenu_2"));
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
    auto *g = new QGridLayout(p);
    g->setContentsMargins(4, 4, 4, 4);
    g->addWidget(c.transverter, 0, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("De"), p), 1, 0);
    g->addWidget(c.transverterDe, 1, 1);
    g->addWidget(rotulo(QStringLiteral("A"), p), 2, 0);
    g->addWidget(c.transverterA, 2, 1);
    g->addWidget(c.clusterOn, 3, 0, 1, 2);
    g->addWidget(c.clusterOff, 4, 0, 1, 2);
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

void CreaControlesRegistro(VentanaRegistro &v, ControlesRegistro &c)
{
    creaDatosQsos(v, c);
    creaEstaciones(v, c);
    creaPanelDxcc(v, c);
    creaPanelDistancia(v, c);
    c.panelEstadistica = new CuadroBandas(v.tituloEstadistica(), &v);
    c.frameLista = new CuadriculaQsos(CuadriculaQsos::columnasLibro(), 7, &v);
    creaValoresQso(v, c);
    creaTransverter(v, c);
    creaCluster(v, c);
    c.aceptar = new QPushButton(QStringLiteral("Aceptar"), &v);
    c.aceptar->setObjectName(QStringLiteral("Aceptar"));
    c.cancelar = new QPushButton(QStringLiteral("Cancelar"), &v);
    c.cancelar->setObjectName(QStringLiteral("Cancelar"));
}

} // namespace qso
