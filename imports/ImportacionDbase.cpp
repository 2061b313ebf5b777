#include "imports/ImportacionDbase.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Indicativo.h"
#include "callsigns/Marcas.h"
#include "callsigns/Municipios.h"
#include "callsigns/ResolucionPais.h"
#include "platform/db/Database.h"
#include "platform/db/LecturaAgrupada.h"
#include "platform/db/Recordset.h"
#include "platform/dbase/TablaDbase.h"
#include "shell/Sesion.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace imports {

namespace {

// Records written in one transaction; each record has its own savepoint.
constexpr int kLote = 2000;

bool vacio(const QVariant &v)
{
    return db::isNull(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// One transaction per batch of records, a savepoint around each record's
// write. The databases the run only reads (countries, municipalities, the
// stations in the QSO pass) share one read lock per batch instead of taking
// it again, with its checks of the file, on every look-up. Between batches
// and before a question every lock is let go.
class Lote {
public:
    Lote(db::Database &base, std::vector<db::Database *> lecturas)
        : base_(base), lecturas_(std::move(lecturas)), agrupadas_(lecturas_.size())
    {
    }
    ~Lote()
    {
        agrupadas_.clear();
        if (abierto_ && base_.inTransaction())
            base_.rollback();
    }
    // Opens the batch when none is open: before a record's first look-up.
    void abre()
    {
        if (abierto_)
            return;
        base_.beginTrans();
        abierto_ = true;
        for (size_t i = 0; i < lecturas_.size(); ++i)
            agrupadas_[i].emplace(*lecturas_[i]);
    }
    // Writes one record through `escribe`; false (and nothing written) when it fails.
    template <typename F>
    bool graba(F &&escribe)
    {
        abre();
        base_.beginTrans();
        try {
            escribe();
            base_.commitTrans();
        } catch (const db::Error &) {
            base_.rollback();
            return false;
        }
        if (++pendientes_ >= kLote)
            confirma();
        return true;
    }
    // Commits what is written so far and lets the locks go (before a
    // question, at the end); the next record opens a new batch.
    void confirma()
    {
        for (auto &a : agrupadas_)
            a.reset();
        if (abierto_)
            base_.commitTrans();
        abierto_ = false;
        pendientes_ = 0;
    }

private:
    db::Database &base_;
    std::vector<db::Database *> lecturas_;
    std::vector<std::optional<db::LecturaAgrupada>> agrupadas_;
    bool abierto_ = false;
    int pendientes_ = 0;
};

// The width the general rule cuts a value to, by the target field's type.
int anchura(const db::FieldInfo &f)
{
    switch (f.type) {
    case db::FieldType::Integer: return 5;
    case db::FieldType::Long:
    case db::FieldType::Double: return 11;
    case db::FieldType::Date: return 10;
    case db::FieldType::Text: return f.size;
    default: return -1;   // memos and the rest: the whole value
    }
}

// The general rule: the value cut to the field's width and trimmed. A value
// the field does not take leaves it as it was.
void asignaGeneral(db::Recordset &rs, const db::FieldInfo &f, const QVariant &v)
{
    const int ancho = anchura(f);
    QVariant valor;
    if (f.type == db::FieldType::Date) {
        const auto d = v.typeId() == QMetaType::QString ? FechaImportada(v.toString().left(ancho).trimmed())
                                                         : FechaImportada(v);
        if (!d)
            return;
        valor = *d;
    } else if (f.type == db::FieldType::Memo) {
        // A memo keeps its text as stored, line breaks and trailing blanks included.
        valor = TextoImportadoEnLineas(v);
    } else if (v.typeId() == QMetaType::QString || f.isText()) {
        QString t = TextoImportado(v);
        valor = (ancho >= 0 ? t.left(ancho) : t).trimmed();
    } else {
        valor = v;
    }
    try {
        rs.setValue(f.name, valor, db::Recordset::Overflow::Cut);
    } catch (const db::Error &) {
    }
}

void asigna(db::Recordset &rs, const QString &campo, const QVariant &v)
{
    try {
        rs.setValue(campo, v, db::Recordset::Overflow::Cut);
    } catch (const db::Error &) {
    }
}

QString texto(const db::Recordset &rs, const QString &campo)
{
    try {
        return rs.text(campo);
    } catch (const db::Error &) {
        return {};
    }
}

struct Pares {
    QStringList origen;
    QStringList destino;
    std::vector<int> columna;   // position of the source field in the table, -1 when it has none

    // BuscaEquivalenciaDestino: the first pair whose target is `nombre`.
    int busca(const QString &nombre) const { return int(destino.indexOf(nombre)); }
    QVariant valor(const QVariantList &registro, int par) const
    {
        const int c = columna[size_t(par)];
        return c < 0 || c >= registro.size() ? QVariant() : registro.at(c);
    }
};

} // namespace

QString tituloPasoEstaciones() { return QStringLiteral("GENERANDO BASE DE DATOS ESTACIONES"); }
QString tituloPasoLibro() { return QStringLiteral("GENERANDO LIBRO DE GUARDIA"); }

QStringList CamposDestino(db::Database &baseLibro)
{
    QStringList r;
    for (const db::FieldInfo &f : baseLibro.fields(QStringLiteral("LibroGuardia"))) {
        if (f.name == QLatin1String("Provincia"))
            r << QStringLiteral("Direccion") << QStringLiteral("P_O_Box") << QStringLiteral("Poblacion")
              << QStringLiteral("Codigo_Postal");
        r << f.name;
    }
    r << QStringLiteral("Notas");
    return r;
}

ResultadoImportacion ImportaDbase(shell::Sesion &sesion, const dbase::TablaDbase &origen, const QStringList &listaPares,
                                  const ServiciosImportacion &s)
{
    ResultadoImportacion r;
    Pares pares;
    for (const QString &p : listaPares) {
        QString o, d;
        SeparaEquivalencia(p, o, d);
        pares.origen << o;
        pares.destino << d;
        pares.columna.push_back(origen.posicion(o));
    }
    // The reader gives a value it could not read as a blank one, so the run
    // treats it like any empty value; those of paired fields are counted for
    // the closing message, which names the first.
    std::optional<dbase::ValorIlegible> primerIlegible;
    for (const dbase::ValorIlegible &v : origen.ilegibles())
        if (std::find(pares.columna.begin(), pares.columna.end(), v.campo) != pares.columna.end()) {
            if (!primerIlegible)
                primerIlegible = v;
            ++r.valoresIlegibles;
        }
    auto progreso = [&](const QString &titulo, int contador, int total) {
        if (s.progreso)
            s.progreso(titulo, PorcentajeProgreso(contador, total));
    };

    db::Database baseEstaciones = db::Database::open(sesion.rutas.estaciones());
    db::Database baseLibro = db::Database::open(sesion.rutas.RutaLibro);
    callsigns::ContextoPaises paises;
    paises.abre(sesion.rutas.RutaPaises);
    callsigns::SinPreguntas sinPreguntas(paises);

    // The guide's cards, one recordset for the whole run; a card is found by
    // one query on its call (the ClaveIndicativo index answers it) and
    // reached by its bookmark. A table-type recordset would read every key
    // of the guide again after each new card.
    db::Recordset fichas = baseEstaciones.openDynaset(QStringLiteral("Estaciones"));
    // Each card is read alone, between writes that spoil any rows read ahead.
    fichas.setReadAhead(false);
    const std::vector<db::FieldInfo> camposEstaciones = fichas.fields();
    auto buscaFicha = [&](const QString &indicativo) {
        const QVariant clave = baseEstaciones.scalar(
            QStringLiteral("SELECT rowid FROM Estaciones WHERE Indicativo = ? ORDER BY rowid LIMIT 1"), {indicativo});
        if (db::isNull(clave))
            return false;
        fichas.setBookmark(clave.toLongLong());
        return true;
    };
    int anchoIndicativo = 15;
    for (const db::FieldInfo &f : camposEstaciones)
        if (f.name == QLatin1String("Indicativo"))
            anchoIndicativo = f.size;

    // The country of each call, resolved once per run: nothing the run does
    // changes the countries database (it asks no question there), and a log
    // holds the same call many times. Empty when none was found or its row
    // could not be read.
    struct Pais {
        QVariant pais, dxcc, continente, waz, itu;
    };
    QHash<QString, std::optional<Pais>> paisesVistos;
    auto paisDe = [&paises, &paisesVistos](const QString &indicativo) -> const std::optional<Pais> & {
        auto it = paisesVistos.constFind(indicativo);
        if (it != paisesVistos.constEnd())
            return it.value();
        std::optional<Pais> p;
        if (!indicativo.isEmpty()) {
            try {
                callsigns::BuscaPaisIndicativo(paises, indicativo);
                db::Recordset &t = paises.tablaDxcc;
                if (t.isOpen() && !t.noMatch() && !t.eof() && !t.bof())
                    p = Pais{t.value(QStringLiteral("Pais")), t.value(QStringLiteral("Dxcc")),
                             t.value(QStringLiteral("Continente")), t.value(QStringLiteral("Waz")),
                             t.value(QStringLiteral("Itu"))};
            } catch (const db::Error &) {
                p.reset();
            }
        }
        return paisesVistos.insert(indicativo, p).value();
    };
    const auto nombraPais = [&paisDe](const QString &llamada) { return paisDe(llamada).has_value(); };

    // Municip.mdb, open for the whole run; a file that cannot be opened
    // leaves every card without a municipality code.
    std::optional<db::Database> municipios;
    try {
        municipios.emplace(db::Database::open(sesion.rutas.municipios(), db::OpenMode::ReadOnly));
    } catch (const db::Error &) {
    }

    // The municipality code of a town and province, looked up once per run
    // (Municip.mdb is only read).
    QHash<std::pair<QString, QString>, QString> codigosVistos;
    auto codigoMunicipio = [&](const QString &poblacion, const QString &provincia) {
        const std::pair<QString, QString> clave{poblacion, provincia};
        auto it = codigosVistos.constFind(clave);
        if (it != codigosVistos.constEnd())
            return it.value();
        QString nombre = poblacion, codigo;
        try {
            if (municipios)
                callsigns::ObtieneCodigoMunicipio(*municipios, nombre, codigo, provincia);
        } catch (const db::Error &) {
            codigo.clear();
        }
        codigosVistos.insert(clave, codigo);
        return codigo;
    };

    const int total = origen.numeroRegistros();
    const int parIndicativo = pares.busca(QStringLiteral("Indicativo"));
    // The pair of each target field, looked up once: -1 when none targets it.
    auto paresDe = [&pares](const std::vector<db::FieldInfo> &campos) {
        std::vector<int> r;
        for (const db::FieldInfo &f : campos)
            r.push_back(pares.busca(f.name));
        return r;
    };
    const std::vector<int> paresEstaciones = paresDe(camposEstaciones);
    std::vector<db::Database *> lecturas{&*paises.basePaises};
    if (municipios)
        lecturas.push_back(&*municipios);

    // ---- station pass
    progreso(tituloPasoEstaciones(), 0, total);
    {
        Lote lote(baseEstaciones, lecturas);
        for (int n = 0; n < total; ++n) {
            const QVariantList &registro = origen.registro(n);
            lote.abre();
            if (parIndicativo >= 0) {
                const QVariant v = pares.valor(registro, parIndicativo);
                QString indicativo = vacio(v) ? QString() : TextoImportado(v).trimmed();
                QString barra;
                AdaptaIndicativo(indicativo, barra, nombraPais);
                if (!indicativo.isEmpty()) {
                    const bool grabada = lote.graba([&] {
                        if (!buscaFicha(indicativo)) {
                            fichas.addNew();
                            fichas.setValue(QStringLiteral("Indicativo"), indicativo.left(anchoIndicativo));
                        } else {
                            fichas.edit();
                        }
                        try {
                            for (size_t i = 0; i < camposEstaciones.size(); ++i) {
                                const db::FieldInfo &f = camposEstaciones[i];
                                const int par = paresEstaciones[i];
                                if (par < 0 || f.name == QLatin1String("Indicativo"))
                                    continue;
                                const QVariant valor = pares.valor(registro, par);
                                if (vacio(valor))
                                    continue;
                                if (f.type == db::FieldType::Memo)
                                    asigna(fichas, f.name, TextoImportadoEnLineas(valor));
                                else
                                    asigna(fichas, f.name, TextoImportado(valor).left(f.size).trimmed());
                            }
                            const QString poblacion = texto(fichas, QStringLiteral("Poblacion"));
                            QString provincia = texto(fichas, QStringLiteral("Provincia"));
                            if (const std::optional<Pais> &pais = paisDe(indicativo)) {
                                asigna(fichas, QStringLiteral("Pais"), pais->pais);
                                if (!provincia.isEmpty() &&
                                    !db::isNull(pais->dxcc) && pais->dxcc.toString().startsWith(QLatin1String("EA"))) {
                                    if (AjustaMatriculaConProvincia(provincia))
                                        asigna(fichas, QStringLiteral("Provincia"), provincia);
                                    const QString codigo = codigoMunicipio(poblacion, provincia);
                                    if (!codigo.isEmpty())
                                        asigna(fichas, QStringLiteral("CodigoMunicipio"), codigo);
                                }
                            }
                            fichas.update();
                        } catch (...) {
                            if (fichas.editing())
                                fichas.cancelUpdate();
                            throw;
                        }
                    });
                    grabada ? ++r.estacionesGrabadas : ++r.estacionesOmitidas;
                }
            }
            progreso(tituloPasoEstaciones(), n + 1, total);
        }
        lote.confirma();
    }

    if (!s.confirmaLibro || !s.confirmaLibro())
        return r;

    // ---- QSO pass
    r.libroActualizado = true;
    const QStringList bandas = callsigns::LeeBandas(baseLibro);
    QStringList modos;
    {
        db::Recordset banda = baseLibro.openTable(QStringLiteral("Banda"));
        for (int i = 14; i < 26 && !banda.eof() && i < banda.fieldCount(); ++i)
            modos << banda.value(i).toString();
    }
    db::Recordset libro = baseLibro.openTable(QStringLiteral("LibroGuardia"));
    const std::vector<db::FieldInfo> camposLibro = libro.fields();
    const std::vector<int> paresLibro = paresDe(camposLibro);
    lecturas.push_back(&baseEstaciones);
    // The values a call's card gives its QSOs, read once per call: the QSO
    // pass writes no card.
    QHash<QString, std::vector<std::pair<QString, QString>>> fichasVistas;
    auto valoresFicha = [&](const QString &indicativo) -> const std::vector<std::pair<QString, QString>> & {
        auto it = fichasVistas.constFind(indicativo);
        if (it != fichasVistas.constEnd())
            return it.value();
        std::vector<std::pair<QString, QString>> valores;
        try {
            if (buscaFicha(indicativo))
                for (const char *campo : {"Provincia", "Operador", "CodigoMunicipio"}) {
                    const QString valor = texto(fichas, QString::fromLatin1(campo));
                    if (!valor.isEmpty())
                        valores.emplace_back(QString::fromLatin1(campo), valor);
                }
        } catch (const db::Error &) {
        }
        return fichasVistas.insert(indicativo, std::move(valores)).value();
    };
    QDate ultimaFecha(1970, 1, 1);
    QString bandaAnterior, modoAnterior;
    progreso(tituloPasoLibro(), 0, total);
    {
        Lote lote(baseLibro, lecturas);
        // A question waits for the operator: what is written so far is committed first.
        auto pregunta = [&lote](const Pregunta &p) -> Pregunta {
            if (!p)
                return {};
            return [&lote, p](const QString &t, const QStringList &c) {
                lote.confirma();
                return p(t, c);
            };
        };
        const Pregunta preguntaBanda = pregunta(s.preguntaBanda);
        const Pregunta preguntaModo = pregunta(s.preguntaModo);

        for (int n = 0; n < total; ++n) {
            const QVariantList &registro = origen.registro(n);
            QString indicativo, barra;
            lote.abre();
            libro.addNew();
            for (size_t i = 0; i < camposLibro.size(); ++i) {
                const db::FieldInfo &f = camposLibro[i];
                const int par = paresLibro[i];
                if (par < 0)
                    continue;
                const QVariant v = pares.valor(registro, par);
                if (f.name == QLatin1String("Indicativo")) {
                    indicativo = vacio(v) ? QString() : TextoImportado(v).trimmed();
                    AdaptaIndicativo(indicativo, barra, nombraPais);
                    asigna(libro, f.name, indicativo.left(anchoIndicativo));
                    asigna(libro, QStringLiteral("Barra"), barra);
                } else if (f.name == QLatin1String("Provincia")) {
                    // The QSO's province comes from the station card.
                } else if (f.name == QLatin1String("Banda")) {
                    // A Null band repeats the previous QSO's.
                    if (!db::isNull(v)) {
                        bandaAnterior = TextoImportado(v);
                        ConvierteBandaImportada(bandaAnterior, bandas, sesion.EquivalenciasBanda, preguntaBanda);
                    }
                    asigna(libro, f.name, bandaAnterior);
                } else if (f.name == QLatin1String("Modo")) {
                    if (!db::isNull(v)) {
                        modoAnterior = TextoImportado(v);
                        ConvierteModoImportado(modoAnterior, modos, sesion.EquivalenciasModo, preguntaModo);
                    }
                    const bool banda = modoAnterior == QLatin1String("LSB") || modoAnterior == QLatin1String("USB");
                    asigna(libro, f.name, banda ? QStringLiteral("SSB") : modoAnterior);
                } else if (f.name == QLatin1String("FechaQso")) {
                    if (const auto d = FechaImportada(v))
                        ultimaFecha = *d;
                    asigna(libro, f.name, ultimaFecha);
                } else if (f.name == QLatin1String("FechaReciboQsl") || f.name == QLatin1String("FechaEnvioQsl")) {
                    if (!vacio(v))
                        asigna(libro, f.name, FechaQslImportada(v, s.hoy()));
                } else if (!vacio(v)) {
                    asignaGeneral(libro, f, v);
                }
            }
            if (texto(libro, QStringLiteral("Indicativo")).isEmpty()) {
                ++r.qsosSinIndicativo;
                libro.cancelUpdate();
                progreso(tituloPasoLibro(), n + 1, total);
                continue;
            }
            const QString hora = texto(libro, QStringLiteral("HoraQso"));
            asigna(libro, QStringLiteral("HoraQso"), hora.isEmpty() ? QStringLiteral("00:00") : NormalizaHoraImportada(hora));
            asigna(libro, QStringLiteral("Base"), QStringLiteral("FIJA"));
            if (texto(libro, QStringLiteral("QsoVia")).isEmpty())
                asigna(libro, QStringLiteral("QsoVia"), QStringLiteral("N"));
            // The station card's values win over the pairs.
            for (const auto &[campo, valor] : valoresFicha(indicativo))
                asigna(libro, campo, valor);
            QString completo = indicativo;
            callsigns::UneIndicativoBarra(completo, barra);
            asigna(libro, QStringLiteral("Barra"), barra);
            if (const std::optional<Pais> &pais = paisDe(completo)) {
                asigna(libro, QStringLiteral("Dxcc"), pais->dxcc);
                asigna(libro, QStringLiteral("Continente"), pais->continente);
                asigna(libro, QStringLiteral("Waz"), pais->waz);
                asigna(libro, QStringLiteral("Itu"), pais->itu);
            }
            const bool grabado = lote.graba([&] {
                try {
                    libro.update();
                } catch (...) {
                    libro.cancelUpdate();
                    throw;
                }
            });
            grabado ? ++r.qsosGrabados : ++r.qsosOmitidos;
            progreso(tituloPasoLibro(), n + 1, total);
        }
        lote.confirma();
    }

    QStringList faltas;
    if (r.estacionesOmitidas > 0 || r.qsosOmitidos > 0)
        faltas << QStringLiteral("no se han podido grabar %1 fichas de estaciones y %2 QSO del fichero DBase")
                      .arg(r.estacionesOmitidas)
                      .arg(r.qsosOmitidos);
    if (r.qsosSinIndicativo > 0)
        faltas << (r.qsosSinIndicativo == 1
                       ? QStringLiteral("se ha dejado fuera 1 registro del fichero DBase porque no tiene indicativo")
                       : QStringLiteral("se han dejado fuera %1 registros del fichero DBase porque no tienen "
                                        "indicativo")
                             .arg(r.qsosSinIndicativo));
    if (primerIlegible) {
        const QString campo = origen.campos().at(size_t(primerIlegible->campo)).nombre;
        faltas << (r.valoresIlegibles == 1
                       ? QStringLiteral("no se ha podido leer 1 valor del fichero DBase (el del campo %1 en el "
                                        "registro %2), que se ha tomado como vacío")
                             .arg(campo)
                             .arg(primerIlegible->registro)
                       : QStringLiteral("no se han podido leer %1 valores del fichero DBase (el primero, el del "
                                        "campo %2 en el registro %3), que se han tomado como vacíos")
                             .arg(r.valoresIlegibles)
                             .arg(campo)
                             .arg(primerIlegible->registro));
    }
    if (faltas.isEmpty()) {
        r.mensajeFinal = QStringLiteral("El proceso de CONVERSION ha finalizado correctamente. ");
    } else {
        const QString ultima = faltas.takeLast();
        r.mensajeFinal = QStringLiteral("El proceso de CONVERSION ha finalizado, pero ") +
                         (faltas.isEmpty() ? ultima : faltas.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultima) +
                         QStringLiteral(". ");
    }
    r.mensajeFinal += QStringLiteral("Deberá ejecutar las utilidades RENUMERAR LIBRO DE GUARDIA y ACTUALIZAR "
                                     "ESTADISTICAS para que estas sean reales");
    return r;
}

} // namespace imports
