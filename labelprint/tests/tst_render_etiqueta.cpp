// The label renderer on a surface that records what it is asked to draw:
// the fit boundary, a refused face, the draw flag, the contest line, the
// country moved into an empty province place, and several-QSO runs.

#include "labelprint/PaginasEtiquetas.h"
#include "labelprint/RenderEtiqueta.h"

#include "platform/caracteres/TextoImprimible.h"

#include <gtest/gtest.h>

using namespace etiquetas;

namespace {

struct Grabadora : Superficie {
    struct Texto {
        QPointF pos;
        QString texto;
        EstiloTexto estilo;
    };
    std::vector<Texto> textos;
    int imagenes = 0;
    EstiloTexto actual;
    double anchoLetra = 100, alto = 200;   // every character 100 twips wide, lines 200 high
    bool tieneCara(const QString &c) const override { return c != QLatin1String("Rara"); }
    void estilo(const EstiloTexto &e) override { actual = e; }
    QSizeF mide(const QString &t) const override { return {anchoLetra * t.size(), alto}; }
    void escribe(const QPointF &p, const QString &t) override { textos.push_back({p, t, actual}); }
    void imagen(const QRectF &, const QImage &) override { ++imagenes; }
    const Texto *busca(const QString &t) const
    {
        for (const Texto &x : textos)
            if (x.texto == t)
                return &x;
        return nullptr;
    }
};

ItemEtiqueta item(const char *tipo, int i, int x, int y, bool visible = true, const char *texto = "")
{
    ItemEtiqueta it;
    it.item = QString::fromLatin1(tipo);
    it.indice = i;
    it.izquierda = x;
    it.arriba = y;
    it.visible = visible;
    it.texto = QString::fromUtf8(texto);
    it.tamano = 4;
    return it;
}

ContextoEtiqueta contexto(const DisenoEtiqueta &d, ModoEtiquetas modo, bool varios = false)
{
    ContextoEtiqueta c;
    c.modo = modo;
    c.variosQso = varios;
    c.diseno = &d;
    c.geometria.anchoEtiqueta = 4000;
    c.geometria.altoEtiqueta = 1500;
    c.geometria.margenIzquierdo = 100;
    c.geometria.margenSuperior = 50;
    c.nota = QStringLiteral("TNX");
    return c;
}

} // namespace

TEST(RenderEtiqueta, AjusteCaraYBandera)
{
    DisenoEtiqueta d;
    d.items = {item("Dato", 0, 0, 0), item("Dato", 1, 0, 1300), item("Dato", 2, 0, 1299)};
    d.items[0].fuente = QStringLiteral("Rara");
    d.items[0].negrita = true;
    ContextoEtiqueta c = contexto(d, ModoEtiquetas::Qsl);
    RegistroCola r{{"DatoQso", "EA1ABC"}, {"DatoManager", "W3HNK"}, {"DatoFecha", "07-03-04"}};
    Grabadora g;
    EXPECT_EQ(dibujaEtiqueta(g, c, {r}, 0, 3, 2, true), 0);
    // Row 3, column 2: the corner is one label right and two down from the margins.
    const auto *qso = g.busca("EA1ABC");
    ASSERT_TRUE(qso);
    EXPECT_EQ(qso->pos, QPointF(4100, 3050));
    EXPECT_EQ(qso->estilo.cara, QStringLiteral("Arial"));
    EXPECT_TRUE(qso->estilo.negrita);
    // Free height 200 is not more than the text's 200: not drawn; 201 is.
    EXPECT_FALSE(g.busca("W3HNK"));
    EXPECT_TRUE(g.busca("07-03-04"));
    // Width: 40 characters fill 4000 twips exactly, 39 fit.
    r[QStringLiteral("DatoQso")] = QString(40, 'A');
    g.textos.clear();
    dibujaEtiqueta(g, c, {r}, 0, 1, 1, true);
    EXPECT_FALSE(g.busca(QString(40, 'A')));
    r[QStringLiteral("DatoQso")] = QString(39, 'A');
    dibujaEtiqueta(g, c, {r}, 0, 1, 1, true);
    EXPECT_TRUE(g.busca(QString(39, 'A')));
    // The printer draws 172 twips up and left; the draw flag off draws nothing.
    c.desplazamiento = kDesplazamientoImpresora;
    c.conFondo = true;
    c.fondo = QImage(4, 4, QImage::Format_RGB32);
    g.textos.clear();
    dibujaEtiqueta(g, c, {r}, 0, 1, 1, false);
    EXPECT_TRUE(g.textos.empty());
    EXPECT_EQ(g.imagenes, 0);
    dibujaEtiqueta(g, c, {r}, 0, 1, 1, true);
    EXPECT_EQ(g.busca(QString(39, 'A'))->pos, QPointF(-72, -122));
    EXPECT_EQ(g.imagenes, 1);
}

// A row stored with control bytes and a colour sequence: the label shows,
// and measures for its fit, only what a reader sees of it.
TEST(RenderEtiqueta, SinBytesDeControl)
{
    DisenoEtiqueta d;
    d.items = {item("Dato", 0, 0, 0), item("Dato", 1, 0, 300)};
    const ContextoEtiqueta c = contexto(d, ModoEtiquetas::Qsl);
    Grabadora g;
    // 39 characters fit in 4000 twips; the bytes among them take no room.
    RegistroCola r{{"DatoQso", "\x1b[1mEA1\x01" "ABC\x1b[0m"},
                   {"DatoManager", QString(38, 'W') + QStringLiteral("\x07\x1b]0;t\x07\r\n")}};
    dibujaEtiqueta(g, c, {r}, 0, 1, 1, true);
    EXPECT_TRUE(g.busca("EA1ABC"));
    EXPECT_TRUE(g.busca(QString(38, 'W') + QLatin1Char(' ')));
    for (const Grabadora::Texto &t : g.textos)
        EXPECT_TRUE(caracteres::EsImprimible(t.texto)) << t.texto.toStdString();
}

TEST(RenderEtiqueta, ConcursoActividadYTitulo8)
{
    DisenoEtiqueta d;
    d.items = {item("Titulo", 7, 0, 0, true, "Concurso:"), item("Titulo", 8, 0, 400, true, "NO"),
               item("Dato", 7, 1000, 0), item("Dato", 8, 0, 800), item("Nota", 0, 0, 1000)};
    const ContextoEtiqueta c = contexto(d, ModoEtiquetas::Qsl);
    Grabadora g;
    RegistroCola r{{"DatoQso", "EA1A"}, {"DatoConcurso", "CQ WW"}, {"DatoNumeralEnviado", "12"},
                   {"DatoLiteralRecibido", "2"}, {"DatoLiteralEnviado", "AB"}};
    dibujaEtiqueta(g, c, {r}, 0, 1, 1, true);
    EXPECT_TRUE(g.busca("Concurso:"));
    EXPECT_TRUE(g.busca("CQ WW"));
    EXPECT_FALSE(g.busca("NO"));
    const auto *linea = g.busca(QStringLiteral("Núm.:0012-Puntos:0002-Letras Env:AB"));
    ASSERT_TRUE(linea);
    EXPECT_EQ(linea->pos, QPointF(100, 450));   // title 8's place
    EXPECT_TRUE(g.busca("TNX"));
    r[QStringLiteral("DatoNumeralEnviado")] = QStringLiteral("0");
    EXPECT_EQ(textosConcurso(r, {}).linea, QStringLiteral("Puntos:0002-Letras Env:AB"));
    r[QStringLiteral("DatoConcurso")] = QStringLiteral("ACT-Castillos");
    const TextosConcurso a = textosConcurso(r, QStringLiteral("Concurso:"));
    EXPECT_EQ(a.titulo, QStringLiteral("Activado:"));
    EXPECT_EQ(a.nombre, QStringLiteral("Castillos"));
    EXPECT_EQ(a.linea, QStringLiteral("Ref: AB"));
}

TEST(RenderEtiqueta, PaisEnElHuecoDeLaProvincia)
{
    DisenoEtiqueta d;
    for (int i = 0; i < 10; ++i)
        d.items.push_back(item("Dato", i, 0, i * 100 % 1000));
    ContextoEtiqueta c = contexto(d, ModoEtiquetas::Direcciones);
    c.geometria.altoEtiqueta = 5000;
    c.remitente = {"EA1ZZ", "Yo", "C/ Luna", "", "Lugo", "LUGO", "ESPAÑA"};
    const RegistroCola fuera{{"Nombre", "F5XY-Jean"}, {"Provincia", ""}, {"Pais", "France"}};
    for (double desplazamiento : {0.0, kDesplazamientoImpresora}) {
        c.desplazamiento = desplazamiento;
        Grabadora g;
        dibujaEtiqueta(g, c, {fuera}, 0, 1, 1, true);
        // Both surfaces: the country in item 3's place, the own country in item 8's.
        ASSERT_TRUE(g.busca("(France)"));
        EXPECT_EQ(g.busca("(France)")->pos, QPointF(100 - desplazamiento, 350 - desplazamiento));
        ASSERT_TRUE(g.busca(QStringLiteral("(ESPAÑA)")));
        EXPECT_EQ(g.busca(QStringLiteral("(ESPAÑA)"))->pos, QPointF(100 - desplazamiento, 850 - desplazamiento));
        EXPECT_TRUE(g.busca("Lugo"));   // own town without postcode has no "-"
    }
}

TEST(RenderEtiqueta, VariosQsoYPaginas)
{
    DisenoEtiqueta d;
    for (int i = 0; i < 7; ++i)
        d.items.push_back(item("Dato", i, 0, i * 200));
    ContextoEtiqueta c = contexto(d, ModoEtiquetas::Qsl, true);
    std::vector<RegistroCola> cola;
    for (int i = 0; i < 7; ++i)
        cola.push_back({{"DatoQso", "EA1A"}, {"DatoHora", QStringLiteral("10:0%1").arg(i)}});
    cola.push_back({{"DatoQso", "EA2B"}, {"DatoManager", "W3HNK"}});
    Grabadora g;
    EXPECT_EQ(dibujaEtiqueta(g, c, cola, 0, 1, 1, true), 4);
    EXPECT_EQ(g.busca("TNX")->pos, QPointF(100, 1250));   // its own place
    g.textos.clear();
    EXPECT_EQ(dibujaEtiqueta(g, c, cola, 5, 1, 1, true), 6);
    EXPECT_EQ(g.busca("TNX")->pos, QPointF(100, 650));    // moved up into line 3
    EXPECT_TRUE(g.busca("DATE: UTC:10:06 RST: MHZ: "));
    g.textos.clear();
    EXPECT_EQ(dibujaEtiqueta(g, c, cola, 7, 1, 1, false), 7);
    EXPECT_TRUE(g.textos.empty());
    dibujaEtiqueta(g, c, cola, 7, 1, 1, true);
    EXPECT_TRUE(g.busca(QStringLiteral("To Radio: EA2B Vía W3HNK")));

    // Line 3 hidden: four QSOs on a label; every QSO line hidden is refused.
    d.items[3].visible = false;
    EXPECT_EQ(dibujaEtiqueta(g, c, cola, 0, 1, 1, false), 3);
    TrabajoEtiquetas t{ParametrosHoja{1, 1, 1, 1, "SI", "SI"}, c, cola};
    Grabadora p;
    EXPECT_EQ(presentaPagina(p, t, 2), 3);   // 4 + 3 of EA1A, then EA2B
    EXPECT_TRUE(p.busca("DATE: UTC:10:04 RST: MHZ: "));
    EXPECT_FALSE(p.busca("DATE: UTC:10:03 RST: MHZ: "));
    for (int i = 1; i <= 5; ++i)
        d.items[size_t(i)].visible = false;
    EXPECT_TRUE(compruebaTrabajo(t));
}
