#include "ownstation/Estadisticas.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Indicativo.h"
#include "callsigns/Marcas.h"
#include "callsigns/ResolucionPais.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Recordset.h"

#include <QHash>

#include <array>

namespace ownstation {

namespace {

constexpr int kCeldas = 42;   // 14 bands x (CW, phone, data), ordinals 7 to 48

QString texto(const QVariant &v) { return db::isNull(v) ? QString() : v.toString(); }

// Percentage of `n` rows done out of `total`, sent only when it changes.
class Porcentaje {
public:
    Porcentaje(const ui::Avance &a, qsizetype total) : a_(a), total_(total) { a_.muestra(0); }
    void paso(qsizetype n)
    {
        const int p = total_ > 0 ? int(std::min<qsizetype>(n, total_) * 100 / total_) : 100;
        if (p != ultimo_) {
            ultimo_ = p;
            a_.muestra(p);
        }
    }

private:
    const ui::Avance &a_;
    qsizetype total_;
    int ultimo_ = 0;
};

} // namespace

ResultadoEstadisticas ActualizaEstadisticas(const QString &rutaLibro, const QString &rutaPaises,
                                            const std::function<void(FaseEstadisticas)> &fase,
                                            const ui::Avance &avance)
{
    ResultadoEstadisticas r;
    // The QSOs are read one at a time while the marks are gathered; only
    // whether a QSL date is there matters of it.
    db::Database libro = db::Database::open(rutaLibro, db::OpenMode::ReadOnly);
    const QStringList bandas = callsigns::LeeBandas(libro);
    const qsizetype totalQsos = libro.scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia")).toLongLong();

    callsigns::ContextoPaises paises;
    paises.abre(rutaPaises);
    callsigns::SinPreguntas sinPreguntas(paises);
    db::Database &base = *paises.basePaises;

    const auto campos = base.fields(QStringLiteral("Dxcc"));
    if (campos.size() < 7 + kCeldas)
        throw db::Error(db::Error::ItemNotFound,
                        QStringLiteral("La tabla Dxcc de %1 no tiene las casillas de bandas").arg(rutaPaises));
    QStringList celdas;   // ordinal 7 + i
    for (int i = 0; i < kCeldas; ++i)
        celdas << campos[size_t(7 + i)].name;
    // Cell index of a band position (1-14) and mode group, by field name, so the
    // table's own order of the three groups is followed.
    QHash<QString, int> indiceCelda;
    for (int i = 0; i < kCeldas; ++i)
        indiceCelda.insert(celdas[i].toLower(), i);
    // The cell of each band position and mode group, worked out once.
    std::array<std::array<int, 3>, 15> celdaDe;
    for (int b = 1; b <= 14; ++b)
        for (callsigns::GrupoModo g : {callsigns::GrupoModo::Cw, callsigns::GrupoModo::Fonia, callsigns::GrupoModo::Datos})
            celdaDe[size_t(b)][size_t(g)] = indiceCelda.value(callsigns::CampoMarca(b, g).toLower(), -1);

    // The country codes the table holds, by upper-case key (codes compare as Jet does).
    QHash<QString, QString> codigos;
    for (const QVariantList &f : base.rows(QStringLiteral("SELECT Dxcc FROM Dxcc")))
        codigos.insert(texto(f.value(0)).toUpper(), texto(f.value(0)));

    base.beginTrans();
    try {
        if (fase)
            fase(FaseEstadisticas::Eliminando);
        {
            Porcentaje p(avance, 1);
            QStringList asigna;
            for (const QString &c : celdas)
                asigna << db::quoteIdent(c) + QStringLiteral(" = ''");
            r.paises = base.execute(QStringLiteral("UPDATE Dxcc SET ") + asigna.join(QStringLiteral(", ")));
            p.paso(1);
        }

        if (fase)
            fase(FaseEstadisticas::Generando);
        QHash<QString, std::array<char, kCeldas>> marcas;   // country code -> cells
        QHash<QString, QString> resueltos;                  // call -> code ("" none)
        resueltos.reserve(totalQsos);
        Porcentaje p(avance, totalQsos);
        libro.forEachRow(QStringLiteral("SELECT Indicativo, Barra, Banda, Modo, %1, Dxcc FROM LibroGuardia ORDER BY rowid")
                             .arg(db::conFecha(QStringLiteral("FechaReciboQsl"))),
                         {}, [&](const QVariantList &q) {
            ++r.qsos;
            p.paso(r.qsos);
            QString indicativo = texto(q.value(0));
            const QString barra = texto(q.value(1));
            if (!barra.isEmpty())
                callsigns::UneIndicativoBarra(indicativo, barra);
            if (indicativo.isEmpty()) {
                ++r.sinPais;
                return;
            }
            auto it = resueltos.constFind(indicativo);
            if (it == resueltos.constEnd())
                it = resueltos.insert(indicativo, callsigns::CodigoPaisIndicativo(paises, indicativo));
            QString codigo = *it;
            if (codigo.isEmpty())
                codigo = codigos.value(texto(q.value(5)).trimmed().toUpper());
            const int banda = callsigns::PosicionBanda(bandas, texto(q.value(2)));
            if (codigo.isEmpty() || banda == 0) {
                ++r.sinPais;
                return;
            }
            const int celda = celdaDe[size_t(banda)][size_t(callsigns::GrupoDeModo(texto(q.value(3))))];
            if (celda < 0)
                return;
            auto m = marcas.find(codigo);
            if (m == marcas.end()) {
                std::array<char, kCeldas> vacias;
                vacias.fill(0);
                m = marcas.insert(codigo, vacias);
            }
            char &c = (*m)[size_t(celda)];
            if (q.value(4).toInt() != 0)
                c = 'C';
            else if (c != 'C')
                c = 'T';
        });

        for (auto m = marcas.cbegin(); m != marcas.cend(); ++m) {
            QStringList asigna;
            QVariantList valores;
            for (int i = 0; i < kCeldas; ++i)
                if (m.value()[size_t(i)]) {
                    asigna << db::quoteIdent(celdas[i]) + QStringLiteral(" = ?");
                    valores << QString(QLatin1Char(m.value()[size_t(i)]));
                }
            valores << m.key();
            base.execute(QStringLiteral("UPDATE Dxcc SET %1 WHERE Dxcc = ?").arg(asigna.join(QStringLiteral(", "))),
                         valores);
        }
        base.commitTrans();
    } catch (...) {
        base.rollback();
        throw;
    }
    paises.cierra();
    return r;
}

} // namespace ownstation
