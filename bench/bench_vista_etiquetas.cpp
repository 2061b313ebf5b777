// The preview of sheet 100 of a 3,300-label QSL queue on the first sample
// layout (target: under 0.5 s), beside two references in the same binary:
// - the bare one: the same sheet's labels written as one line each on a
//   picture of the same size, without the sheet walk or the layout (shown
//   for information);
// - the fuller one, which does what a preview must: it walks the whole queue
//   and draws every visible item of the layout on each label of the sheet,
//   each in its own font and colour and only when it fits.
// All are compared by the median of their runs' CPU time (the thread's).

#include "Comparacion.h"

#include "labelprint/PaginasEtiquetas.h"
#include "labelprint/RenderEtiqueta.h"
#include "labelstore/EjemplosEtiquetas.h"
#include "labelstore/Medidas.h"
#include "platform/print/Impresora.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kEtiquetas = 3300;
constexpr int kHoja = 100;
constexpr double kDpi = 96;
constexpr int kVueltas = 9;

struct Trabajo {
    etiquetas::DisenoEtiqueta diseno = etiquetas::ejemplos(etiquetas::ClaseEtiqueta::Qsl).front();
    etiquetas::TrabajoEtiquetas t;
    int porHoja = 0;
    Trabajo()
    {
        const etiquetas::GeometriaEtiqueta &g = diseno.geometria;
        t.hoja = etiquetas::ParametrosHoja{g.filas, g.columnas, 1, 1, QStringLiteral("SI"), QStringLiteral("SI")};
        t.contexto.diseno = &diseno;
        t.contexto.geometria = etiquetas::enTwips(g);
        t.contexto.nota = QStringLiteral("Tnx QSO 73");
        porHoja = g.filas * g.columnas;
        for (int i = 0; i < kEtiquetas; ++i)
            t.cola.push_back({{"DatoQso", QStringLiteral("EA%1ZZ").arg(i, 4, 10, QLatin1Char('0'))},
                              {"DatoFecha", QStringLiteral("05-03-24")},
                              {"DatoHora", QStringLiteral("10:15")},
                              {"DatoRst", QStringLiteral("59")},
                              {"DatoBanda", QStringLiteral("14")},
                              {"DatoModo", QStringLiteral("SSB")},
                              {"DatoConcurso", i % 2 ? QStringLiteral("CQ WW") : QString()},
                              {"DatoManager", i % 5 ? QString() : QStringLiteral("EA7XX")},
                              {"DatoNumeralEnviado", QStringLiteral("12")},
                              {"DatoLiteralEnviado", QString()},
                              {"DatoLiteralRecibido", QString()}});
    }
};

// One preview of sheet 100, as the program draws it.
void vista(const Trabajo &w, benchmark::State &state)
{
    int hojas = 0;
    const QImage img = etiquetas::pintaPagina(w.t, kHoja, kDpi, &hojas);
    benchmark::DoNotOptimize(img.constBits());
    if (hojas < kHoja)
        state.SkipWithError("la cola no llega a la hoja 100");
}

// The reference: the same sheet's labels as one line each.
void hojaReferencia(const Trabajo &w)
{
    const etiquetas::GeometriaTwips &g = w.t.contexto.geometria;
    const int primera = (kHoja - 1) * w.porHoja;
    QImage img(int(g.anchoHoja * kDpi / 1440), int(g.altoHoja * kDpi / 1440), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    impresion::escalaATwips(p, kDpi);
    p.setFont(etiquetas::fuenteTwips(etiquetas::EstiloTexto{}));
    for (int k = 0; k < w.porHoja && primera + k < kEtiquetas; ++k) {
        const int fila = k / w.t.hoja.columnas, col = k % w.t.hoja.columnas;
        const etiquetas::RegistroCola &r = w.t.cola[size_t(primera + k)];
        p.drawText(QPointF(g.margenIzquierdo + col * g.anchoEtiqueta, g.margenSuperior + (fila + 1) * g.altoEtiqueta),
                   r.value(QStringLiteral("DatoQso")) + QLatin1Char(' ') + r.value(QStringLiteral("DatoFecha")));
    }
    p.end();
    benchmark::DoNotOptimize(img.bits());
}

// The fuller reference: what the preview cannot leave out, in plain
// QPainter code. The whole queue is walked (a run counts every sheet), and
// each label of sheet 100 gets every visible item of the layout in its own
// face, size, style and colour, measured first so that only a text that fits
// is drawn; the picture is antialiased, as the preview is.
void hojaCompleta(const Trabajo &w)
{
    static const QString kCampos[10] = {QStringLiteral("DatoQso"),   QStringLiteral("DatoManager"),
                                        QStringLiteral("DatoFecha"), QStringLiteral("DatoHora"),
                                        QStringLiteral("DatoBanda"), QStringLiteral("DatoModo"),
                                        QStringLiteral("DatoRst"),   QStringLiteral("DatoConcurso"),
                                        QStringLiteral("DatoNumeralEnviado"), QString()};
    const etiquetas::GeometriaTwips &g = w.t.contexto.geometria;
    QImage img(int(std::lround(g.anchoHoja * kDpi / 1440)), int(std::lround(g.altoHoja * kDpi / 1440)),
               QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    impresion::escalaATwips(p, kDpi);
    int enHoja = 0;
    for (int k = 0; k < kEtiquetas; ++k) {
        if (k / w.porHoja != kHoja - 1)
            continue;
        const int pos = k % w.porHoja;
        const QPointF origen(g.margenIzquierdo + (pos % w.t.hoja.columnas) * g.anchoEtiqueta,
                             g.margenSuperior + (pos / w.t.hoja.columnas) * g.altoEtiqueta);
        const etiquetas::RegistroCola &r = w.t.cola[size_t(k)];
        for (const etiquetas::ItemEtiqueta &it : w.diseno.items) {
            if (!it.visible)
                continue;
            const QString texto = it.item == QLatin1String("Dato")    ? r.value(kCampos[std::clamp(it.indice, 0, 9)])
                                  : it.item == QLatin1String("Nota") && it.indice == 0 ? w.t.contexto.nota
                                                                                       : it.texto;
            if (texto.isEmpty())
                continue;
            etiquetas::EstiloTexto e;
            e.cara = it.fuente;
            e.puntos = etiquetas::puntosDeTamano(it.tamano);
            e.negrita = it.negrita;
            e.cursiva = it.cursiva;
            const QFont f = etiquetas::fuenteTwips(e);
            p.setFont(f);
            p.setPen(etiquetas::colorPaleta(it.color));
            const QFontMetricsF m(f);
            if (m.height() < g.altoEtiqueta - it.arriba && m.horizontalAdvance(texto) < g.anchoEtiqueta - it.izquierda)
                p.drawText(origen + QPointF(it.izquierda, it.arriba + m.ascent()), texto);
        }
        ++enHoja;
    }
    p.end();
    benchmark::DoNotOptimize(img.bits());
    benchmark::DoNotOptimize(enHoja);
}


void BM_HojaCienReferencia(benchmark::State &state)
{
    Trabajo w;
    bench::vueltas(state, [&] { hojaReferencia(w); }, [&] { vista(w, state); });
}
BENCHMARK(BM_HojaCienReferencia)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

void BM_HojaCienReferenciaCompleta(benchmark::State &state)
{
    Trabajo w;
    bench::vueltas(state, [&] { hojaCompleta(w); }, [&] { vista(w, state); });
}
BENCHMARK(BM_HojaCienReferenciaCompleta)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

void BM_VistaHojaCien(benchmark::State &state)
{
    Trabajo w;
    bench::vueltas(state, [&] { vista(w, state); }, [&] { hojaReferencia(w); });
    state.counters["etiquetas"] = kEtiquetas;
    state.counters["por_hoja"] = w.porHoja;
}
BENCHMARK(BM_VistaHojaCien)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    // The bare reference draws one line per label and walks nothing: shown
    // for what it is. The bound holds against the fuller one, which draws
    // every item of the layout and walks the queue, as a preview must.
    return bench::ejecuta(argc, argv,
                          {{"BM_VistaHojaCien", "BM_HojaCienReferencia", 0},
                           {"BM_VistaHojaCien", "BM_HojaCienReferenciaCompleta", 3.0},
                           {"BM_HojaCienReferenciaCompleta", "BM_HojaCienReferencia", 0}});
}
