#include "labelstore/EjemplosEtiquetas.h"

#include "labelstore/AlmacenEtiquetas.h"

namespace etiquetas {

namespace {

// Size position, visible, bold, left, top of one item.
struct Pos {
    int tamano;
    bool visible, negrita;
    int izquierda, arriba;
};

GeometriaEtiqueta hoja(const char *ancho, const char *alto, const char *anchoEt, const char *altoEt,
                       const char *margenSuperior, int filas, int columnas, const char *ultima)
{
    GeometriaEtiqueta g;
    g.anchoHoja = QString::fromLatin1(ancho);
    g.altoHoja = QString::fromLatin1(alto);
    g.anchoEtiqueta = QString::fromLatin1(anchoEt);
    g.altoEtiqueta = QString::fromLatin1(altoEt);
    g.margenSuperior = QString::fromLatin1(margenSuperior);
    g.margenInferior = g.margenIzquierdo = g.margenDerecho = QStringLiteral("0");
    g.filas = filas;
    g.columnas = columnas;
    g.primeraFila = QStringLiteral("SI");
    g.ultimaFila = QString::fromLatin1(ultima);
    return g;
}

void anade(DisenoEtiqueta &d, const QString &item, const QStringList &textos, const std::vector<Pos> &pos)
{
    for (int i = 0; i < int(pos.size()); ++i) {
        ItemEtiqueta it;
        it.item = item;
        it.indice = i;
        it.texto = textos.at(i);
        it.tamano = pos[size_t(i)].tamano;
        it.visible = pos[size_t(i)].visible;
        it.negrita = pos[size_t(i)].negrita;
        it.izquierda = pos[size_t(i)].izquierda;
        it.arriba = pos[size_t(i)].arriba;
        d.items.push_back(it);
    }
}

const QStringList kTitulosQsl{QStringLiteral("To Radio:"), QStringLiteral("Via:"),      QStringLiteral("DATE:"),
                              QStringLiteral("UTC:"),      QStringLiteral("MHZ:"),      QStringLiteral("2X:"),
                              QStringLiteral("RS(T):"),    QStringLiteral("Concurso:"), QStringLiteral("Letras Env:"),
                              QStringLiteral("Estación")};
// The samples of the contest and of the letters sent are runs of "X" as
// long as the label leaves room for from where they stand, so that every
// sample stays inside its label.
QStringList datosQsl(int largoConcurso)
{
    const QString concurso(largoConcurso, QLatin1Char('X'));
    return {QStringLiteral("XX1/YY1YYY"), QStringLiteral("XX1XXX"), QStringLiteral("00-00-1900"),
            QStringLiteral("00:00"),      QStringLiteral("1.296"),  QStringLiteral("PACKET"),
            QStringLiteral("599"),        concurso,                 concurso,
            QStringLiteral("XX1/YY1YYY")};
}
const QStringList kNotasQsl{QString(), QStringLiteral("Pse Qsl"), QString()};

constexpr Pos kOculto{4, false, false, 0, 0};

DisenoEtiqueta qsl(const QString &nombre, GeometriaEtiqueta g, int largoConcurso, const std::vector<Pos> &titulos,
                   const std::vector<Pos> &datos, const std::vector<Pos> &notas)
{
    DisenoEtiqueta d{nombre, std::move(g), {}};
    anade(d, QStringLiteral("Titulo"), kTitulosQsl, titulos);
    anade(d, QStringLiteral("Dato"), datosQsl(largoConcurso), datos);
    anade(d, QStringLiteral("Nota"), kNotasQsl, notas);
    return d;
}

std::vector<DisenoEtiqueta> ejemplosQsl()
{
    const auto t = [](int l, int a) { return Pos{4, true, true, l, a}; };
    const auto d = [](int l, int a) { return Pos{4, true, false, l, a}; };
    return {
        qsl(QStringLiteral("Ejemplo etiqueta 70 x 25 (33 etiquetas)"),
            hoja("210", "297", "70", "25", "11", 11, 3, "NO"), 27,
            {t(181, 36), t(1993, 36), t(181, 252), t(1549, 252), t(2065, 468), t(1021, 468), t(181, 468),
             t(181, 684), t(181, 900), kOculto},
            {d(985, 36), d(2365, 36), d(697, 252), d(1993, 252), d(2509, 468), d(1345, 468), d(697, 468),
             d(1021, 684), d(1081, 900), kOculto},
            {d(181, 1164), d(3049, 1164), kOculto}),
        qsl(QStringLiteral("Ejemplo impresion en Tarjeta QSL"), hoja("140", "110", "140", "110", "0", 1, 1, "SI"), 30,
            {kOculto, t(396, 1800), kOculto, kOculto, kOculto, kOculto, kOculto, t(3816, 1440), t(3816, 1656),
             kOculto},
            {Pos{7, true, true, 384, 2208}, d(792, 1800), d(1920, 2304), d(2832, 2304), d(3780, 2304),
             d(4320, 2304), d(3360, 2304), d(4716, 1440), d(4716, 1656), Pos{7, true, true, 3005, 567}},
            {d(3828, 1884), d(6996, 5868), kOculto}),
        qsl(QStringLiteral("Imprimir en espacio para etiqueta en Tarjeta QSL"),
            hoja("148", "105", "148", "105", "0", 1, 1, "SI"), 32,
            {t(3252, 2412), t(5064, 2412), t(3252, 2628), t(4620, 2628), t(5112, 2844), t(4104, 2844),
             t(3252, 2844), t(3252, 3060), t(3252, 3276), kOculto},
            // The manager beside its title, as in the first sample: a line lower
            // it would stand where the time of the QSO ends.
            {d(4056, 2412), d(5436, 2412), d(3768, 2628), d(5064, 2628), d(5544, 2848), d(4416, 2844),
             d(3768, 2844), d(4140, 3060), d(4140, 3276), kOculto},
            {d(3252, 3492), d(6246, 3492), kOculto}),
    };
}

std::vector<DisenoEtiqueta> ejemplosDirecciones()
{
    const QStringList textos{
        QStringLiteral("OperadorXXXXXXXXXXXXXXXXXXXXXXX"),
        QStringLiteral("Dirección-Apartado PostalXXXXXXXXXX"),
        QStringLiteral("Código Postal-PoblaciónXXXXXXXXXXXXXXXXXXXXXXXXX"),
        QStringLiteral("ProvinciaXXXXXXXXXXX"),
        QStringLiteral("PaísXXXXXXXXXXXXXXXX"),
        QStringLiteral("Mi NombreXXXXXXXXXXXXXXXXXXXXXX"),
        QStringLiteral("Mi Dirección-Apartado PostalXXXXXXX"),
        QStringLiteral("Mi Código Postal-PoblaciónXXXXXXXXXXXXXXXXXXXXXX"),
        QStringLiteral("Mi ProvinciaXXXXXXXX"),
        QStringLiteral("Mi PaísXXXXXXXXXXXXX"),
    };
    const auto v = [](int l, int a) { return Pos{4, true, false, l, a}; };
    // On a label 70 mm wide the town's sample ends at the label's edge.
    QStringList enEtiqueta = textos;
    enEtiqueta[2] = QStringLiteral("Código Postal-Población") + QString(18, QLatin1Char('X'));
    DisenoEtiqueta hojaDir{QStringLiteral("Etiqueta Direcciones 70 x 25 (33 etiquetas)"),
                           hoja("210", "297", "70", "25", "11", 11, 3, "NO"), {}};
    anade(hojaDir, QStringLiteral("Dato"), enEtiqueta,
          {v(202, 219), v(202, 439), v(202, 658), v(202, 878), v(202, 1097), kOculto, kOculto, kOculto, kOculto,
           kOculto});
    DisenoEtiqueta sobre{QStringLiteral("Sobre de 22,5 x 11,5 con dirección y remite"),
                         hoja("225", "115", "225", "115", "0", 1, 1, "SI"), {}};
    anade(sobre, QStringLiteral("Dato"), textos,
          {v(5156, 2536), v(5156, 2755), v(5156, 2974), v(5156, 3194), v(5156, 3401), v(202, 195), v(202, 415),
           v(202, 634), v(202, 853), v(202, 1073)});
    return {hojaDir, sobre};
}

std::vector<DisenoEtiqueta> ejemplosVariosQso()
{
    QStringList textos{QStringLiteral("To Radio: XX#XXX Vía: XX#XXX")};
    for (int i = 1; i <= 5; ++i)
        textos << QStringLiteral("%1-Date:XX-XX-XX UTC:hh:mm RST:599 MHZ:XXXX SSB").arg(i);
    // The note's sample ends at the label's edge.
    textos << QStringLiteral("Nota") + QString(37, QLatin1Char('X'));
    const auto l = [](int a) { return Pos{3, true, false, 202, a}; };
    DisenoEtiqueta d{QStringLiteral("Etiqueta 70 x 25 (33 etiquetas) para varios QSO"),
                     hoja("210", "297", "70", "25", "11", 11, 3, "NO"), {}};
    anade(d, QStringLiteral("Dato"), textos,
          {Pos{4, true, true, 202, 15}, l(259), l(442), l(655), l(838), l(1051), l(1234)});
    return {d};
}

} // namespace

std::vector<DisenoEtiqueta> ejemplos(ClaseEtiqueta clase)
{
    switch (clase) {
    case ClaseEtiqueta::Qsl: return ejemplosQsl();
    case ClaseEtiqueta::Direcciones: return ejemplosDirecciones();
    case ClaseEtiqueta::VariosQso: return ejemplosVariosQso();
    }
    return {};
}

void siembraEjemplos(db::Database &libro, ClaseEtiqueta clase)
{
    AlmacenEtiquetas almacen(libro, clase);
    for (const DisenoEtiqueta &d : ejemplos(clase)) {
        almacen.anadeFilas(d);
        if (!almacen.hayFilaControl())
            almacen.activa(d.nombre);
    }
}

} // namespace etiquetas
