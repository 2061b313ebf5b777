#include "imports/ConversionVersion.h"

#include "imports/Conversiones.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Indicativo.h"
#include "callsigns/ResolucionPais.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/jet/TablaJet.h"
#include "shell/Sesion.h"

#include <QDir>
#include <QFileInfo>

namespace imports {

namespace {

class OrigenJet : public OrigenVersionAnterior {
public:
    explicit OrigenJet(jet::TablaJet t) : t_(std::move(t)) {}
    QStringList campos() const override { return t_.campos(); }
    int numeroFilas() const override { return t_.numeroFilas(); }
    QVariantList fila(int i) const override { return t_.fila(i); }

private:
    jet::TablaJet t_;
};

bool vacio(const QVariant &v)
{
    return db::isNull(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

} // namespace

std::unique_ptr<OrigenVersionAnterior> AbreVersionAnterior(const QString &ruta)
{
    return std::make_unique<OrigenJet>(jet::TablaJet::lee(ruta, QStringLiteral("LibroGuardia")));
}

QString TextoFinConversion(const ResultadoConversion &r, const QString &fichero)
{
    return QStringLiteral("El proceso de conversión ha finalizado\n\nFilas leídas del Libro de Guardia de %1: %2\n"
                          "QSOs añadidos al Libro de Guardia: %3")
        .arg(QFileInfo(fichero).fileName())
        .arg(r.leidas)
        .arg(r.filas);
}

QString MensajeError(const std::exception &e)
{
    if (auto *j = dynamic_cast<const jet::ErrorJet *>(&e))
        return j->mensaje();
    if (auto *d = dynamic_cast<const db::Error *>(&e))
        return d->message();
    return QString::fromLocal8Bit(e.what());
}

ResultadoConversion ConvierteVersionAnterior(const OrigenVersionAnterior &origen, shell::Sesion &sesion,
                                             const std::function<void(int)> &progreso)
{
    ResultadoConversion r;
    const QStringList camposOrigen = origen.campos();
    const int total = origen.numeroFilas();
    r.leidas = total;
    int fila = 0;
    try {
        db::Database baseLibro = db::Database::open(sesion.rutas.RutaLibro);
        struct Deshace {
            db::Database &base;
            ~Deshace()
            {
                if (base.inTransaction())
                    base.rollback();
            }
        } deshace{baseLibro};
        callsigns::ContextoPaises paises;
        paises.abre(sesion.rutas.RutaPaises);
        callsigns::SinPreguntas sinPreguntas(paises);
        db::Recordset libro = baseLibro.openTable(QStringLiteral("LibroGuardia"));
        const std::vector<db::FieldInfo> campos = libro.fields();
        const int qth = int(camposOrigen.indexOf(QStringLiteral("Qth")));

        baseLibro.beginTrans();
        for (fila = 0; fila < total; ++fila) {
            const QVariantList valores = origen.fila(fila);
            auto valor = [&](int i) { return i >= 0 && i < valores.size() ? valores.at(i) : QVariant(); };
            libro.addNew();
            for (const db::FieldInfo &f : campos) {
                const int i = int(camposOrigen.indexOf(f.name));
                const QVariant v = i >= 0 ? valor(i) : f.name == QLatin1String("Provincia") ? valor(qth) : QVariant();
                if (!vacio(v))
                    libro.setValue(f.name, ValorImportado(v, f.type == db::FieldType::Memo),
                                   db::Recordset::Overflow::Refuse);
            }
            if (libro.text(QStringLiteral("IndicativoPropio")).isEmpty())
                libro.setValue(QStringLiteral("IndicativoPropio"), sesion.estacion.IndicativoEstacionBase,
                               db::Recordset::Overflow::Cut);
            if (libro.text(QStringLiteral("QsoVia")).isEmpty())
                libro.setValue(QStringLiteral("QsoVia"), QStringLiteral("N"));
            if (libro.text(QStringLiteral("Base")).isEmpty())
                libro.setValue(QStringLiteral("Base"), QStringLiteral("FIJA"));
            QString indicativo = libro.text(QStringLiteral("Indicativo"));
            const qsizetype barraInvertida = indicativo.indexOf(QLatin1Char('\\'));
            if (barraInvertida >= 0)
                indicativo[barraInvertida] = QLatin1Char('-');
            if (indicativo.startsWith(QLatin1String("QRP/"))) {
                libro.setValue(QStringLiteral("Barra"), QStringLiteral("/QRP"));
                libro.setValue(QStringLiteral("Indicativo"), indicativo.mid(4));
                indicativo = libro.text(QStringLiteral("Indicativo"));
            }
            const QString barra = libro.text(QStringLiteral("Barra"));
            libro.setValue(QStringLiteral("Barra"), barra);
            callsigns::UneIndicativoBarra(indicativo, barra);
            const QString modo = libro.text(QStringLiteral("Modo"));
            if (modo == QLatin1String("LSB") || modo == QLatin1String("USB"))
                libro.setValue(QStringLiteral("Modo"), QStringLiteral("SSB"));
            if (!indicativo.isEmpty()) {
                callsigns::BuscaPaisIndicativo(paises, indicativo);
                if (!paises.tablaDxcc.noMatch() && !paises.tablaDxcc.eof() && !paises.tablaDxcc.bof())
                    for (const char *c : {"Dxcc", "Waz", "Itu", "Continente"})
                        libro.setValue(QString::fromLatin1(c), paises.tablaDxcc.value(QString::fromLatin1(c)),
                                       db::Recordset::Overflow::Cut);
            }
            if (!libro.text(QStringLiteral("Concurso")).isEmpty() && libro.text(QStringLiteral("Edicion")).isEmpty())
                libro.setValue(QStringLiteral("Edicion"), QStringLiteral("2000"));
            libro.update();
            if (progreso)
                progreso(PorcentajeProgreso(fila + 1, total));
        }
        baseLibro.commitTrans();
        r.correcta = true;
        r.filas = total;
    } catch (const std::exception &e) {
        r.error = fila < total
                      ? QStringLiteral("No se ha podido convertir la fila %1 del Libro de Guardia anterior: %2\n\n"
                                       "No se ha añadido ningún QSO.")
                            .arg(fila + 1)
                            .arg(MensajeError(e))
                      : MensajeError(e);
    }
    return r;
}

QString CarpetaVersionAnterior(const QString &inicio)
{
    const QDir dir(inicio);
    for (const char *n : {"kz30", "kz23", "kz22", "kz21"})
        if (QFileInfo(dir.filePath(QString::fromLatin1(n))).isDir())
            return dir.filePath(QString::fromLatin1(n));
    return inicio;
}

bool EsLogAnterior(const QString &nombre)
{
    return nombre.compare(QLatin1String("Trevian.MDB"), Qt::CaseInsensitive) == 0;
}

} // namespace imports
