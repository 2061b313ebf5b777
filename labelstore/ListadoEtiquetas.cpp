#include "labelstore/ListadoEtiquetas.h"

#include "labelstore/FormatosHoja.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/FilasIlegibles.h"
#include "platform/db/Like.h"
#include "platform/report/AlmacenInformes.h"
#include "platform/report/ErrorInforme.h"

#include <QRegularExpression>

namespace etiquetas {

namespace {

const QString kTituloFila = QStringLiteral("ERROR EN FILA DE IMPRESIÓN");

QString texto(const QVariant &v) { return db::isNull(v) ? QString() : v.toString(); }

// A number the contest fields hold, as "0000"; empty when it reads "0000".
// A value that is not a number stays as it is.
QString cuatroCifras(const QString &valor)
{
    if (valor.isEmpty())
        return {};
    bool ok = false;
    const double n = QString(valor).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    QString out = valor;
    if (ok) {
        const qint64 entero = qRound64(n);
        out = QStringLiteral("%1%2").arg(entero < 0 ? QStringLiteral("-") : QString())
                  .arg(qAbs(entero), 4, 10, QLatin1Char('0'));
    }
    return out == QLatin1String("0000") ? QString() : out;
}

// Reads the queue and writes the listing of one run.
class Listado {
public:
    Listado(db::Database &b, const PeticionListado &p) : b_(b), p_(p) {}

    // The queue, read before the listing's transaction starts: a failed read
    // inside it would spoil it. A row that cannot be read is left out and
    // counted in `ilegibles`.
    void leeCola(db::FilasIlegibles &ilegibles)
    {
        const bool qsl = p_.modo == ModoEtiquetas::Qsl;
        const QString cola = qsl ? QStringLiteral("DatosEtiquetasQsl") : QStringLiteral("DatosDirecciones");
        listado_ = qsl ? QStringLiteral("ListadoEtiquetasQsl") : QStringLiteral("ListadoDirecciones");
        const QString orden = qsl ? QStringLiteral("\"DatoQso\", %1").arg(db::quoteIdent(
                                        esOrdenQsos(p_.ordenQsos) ? p_.ordenQsos : QStringLiteral("DatoFecha")))
                                  : QStringLiteral("\"Nombre\"");
        const std::vector<db::FieldInfo> camposCola = b_.fields(cola);
        QHash<QString, int> ordinales;
        for (int i = 0; i < int(camposCola.size()); ++i)
            ordinales.insert(camposCola[size_t(i)].name.toLower(), i);
        camposListado_ = b_.fields(listado_);
        copiados_ = std::min<int>(qsl ? 11 : 4, int(std::min(camposCola.size(), camposListado_.size())));
        // The queue's fields and the label lines looked up once for the whole run.
        for (int k = 0; k < kNombres; ++k)
            ordinal_[k] = ordinales.value(QString::fromLatin1(kNombre[k]).toLower(), -1);
        for (int linea = 1; linea <= kLineas; ++linea) {
            const QString nombre = QStringLiteral("Linea%1Etiqueta").arg(linea);
            lineaOrd_[linea] = -1;
            for (int k = 0; k < int(camposListado_.size()); ++k)
                if (camposListado_[size_t(k)].name.compare(nombre, Qt::CaseInsensitive) == 0) {
                    lineaOrd_[linea] = k;
                    break;
                }
        }
        insertaVacia_ = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(db::quoteIdent(listado_));
        filas_ = ilegibles.filas(b_, cola, QStringLiteral("*"), {}, {}, orden);
    }

    int llena()
    {
        b_.execute(QStringLiteral("DELETE FROM %1").arg(db::quoteIdent(listado_)));
        const FormatoHoja &f = formatoHoja(p_.formato);
        const int R = f.filas, C = f.columnas;
        const int S = (p_.filaInicial - 1) * C + p_.colInicial;
        const int E = (R - 1) * C;
        const bool sinPrimera = p_.primeraFila == QLatin1String("NO");
        const auto ultimaFila = [&] {
            if (p_.ultimaFila == QLatin1String("NO"))
                blancos(C);
            else
                while (quedan() && pos_ < R * C)
                    etiqueta();
        };
        if (sinPrimera)
            blancos(C);
        while (pos_ < S - 1)
            blancos(1);
        while (quedan() && pos_ < E)
            etiqueta();
        ultimaFila();
        while (quedan()) {
            pos_ = 0;
            if (sinPrimera)
                blancos(C);
            while (quedan() && pos_ < E)
                etiqueta();
            ultimaFila();
        }
        return escritos_;
    }

private:
    bool quedan() const { return i_ < filas_.size(); }

    // The queue's fields the lines are made of.
    enum Nombre { Qso, Fecha, Hora, Rst, Banda, Modo, Concurso, NumeralEnviado, LiteralEnviado, LiteralRecibido,
                  Manager, kNombres };
    static constexpr const char *kNombre[kNombres] = {"DatoQso",          "DatoFecha",          "DatoHora",
                                                      "DatoRst",          "DatoBanda",          "DatoModo",
                                                      "DatoConcurso",     "DatoNumeralEnviado", "DatoLiteralEnviado",
                                                      "DatoLiteralRecibido", "DatoManager"};
    static constexpr int kLineas = 7;

    QString campo(const QVariantList &fila, Nombre nombre) const
    {
        const int o = ordinal_[nombre];
        return o < 0 ? QString() : texto(fila.at(o));
    }

    void blancos(int n)
    {
        for (int k = 0; k < n; ++k) {
            b_.execute(insertaVacia_);
            ++pos_;
            ++escritos_;
        }
    }

    void copia(const QVariantList &fila, QVariantList &valores) const
    {
        for (int k = 0; k < copiados_; ++k)
            valores[k] = db::coerce(camposListado_[size_t(k)], fila.at(k), true);
    }

    void pon(QVariantList &valores, int linea, const QString &t) const
    {
        const int k = linea >= 1 && linea <= kLineas ? lineaOrd_[linea] : -1;
        if (k >= 0) {
            valores[k] = db::coerce(camposListado_[size_t(k)], t, true);
            return;
        }
        throw db::Error(db::Error::ItemNotFound, QStringLiteral("Falta el campo %1 en la tabla %2")
                                                     .arg(QStringLiteral("Linea%1Etiqueta").arg(linea), listado_));
    }

    QString lineaDestino(const QVariantList &fila) const
    {
        QString l = QStringLiteral("To Radio: ") + campo(fila, Qso);
        const QString manager = campo(fila, Manager);
        if (!manager.isEmpty())
            l += QStringLiteral(" vía ") + manager;
        return l;
    }

    void unQso(const QVariantList &fila, QVariantList &v) const
    {
        copia(fila, v);
        pon(v, 1, lineaDestino(fila));
        pon(v, 2, QStringLiteral("DATE:") + campo(fila, Fecha) + QStringLiteral("  UTC:") + campo(fila, Hora));
        pon(v, 3, QStringLiteral("RST:") + campo(fila, Rst) + QStringLiteral("  MHZ:") + campo(fila, Banda) +
                      QStringLiteral("  2x:") + campo(fila, Modo));
        const QString concurso = campo(fila, Concurso);
        if (!concurso.isEmpty()) {
            const QString puntos = cuatroCifras(campo(fila, LiteralRecibido));
            const QString numero = cuatroCifras(campo(fila, NumeralEnviado));
            const QString letras = campo(fila, LiteralEnviado);
            if (concurso.startsWith(QLatin1String("ACT-"))) {
                pon(v, 4, QStringLiteral("ACTIVADO:") + concurso.mid(4));
                if (!letras.isEmpty())
                    pon(v, 5, QStringLiteral("REF: ") + letras);
            } else {
                pon(v, 4, QStringLiteral("CONCURSO:") + concurso);
                QString l5;
                if (!numero.isEmpty())
                    l5 = QStringLiteral("Núm.:") + numero + QLatin1Char('-');
                if (!puntos.isEmpty())
                    l5 += QStringLiteral("Puntos:") + puntos + QLatin1Char('-');
                if (!letras.isEmpty())
                    l5 += QStringLiteral("Letras Env:") + letras;
                if (!l5.isEmpty())
                    pon(v, 5, l5);
            }
        }
        pon(v, 6, p_.nota);
    }

    QString lineaQso(const QVariantList &fila) const
    {
        return QStringLiteral("DATE:") + campo(fila, Fecha) + QStringLiteral(" UTC:") + campo(fila, Hora) +
               QStringLiteral(" RST:") + campo(fila, Rst) + QStringLiteral(" MHZ:") + campo(fila, Banda) +
               QLatin1Char(' ') + campo(fila, Modo);
    }

    // Up to five consecutive records of the label's call; leaves i_ on the last one placed.
    void variosQso(QVariantList &v)
    {
        const QVariantList &primera = filas_[i_];
        const QString indicativo = campo(primera, Qso);
        copia(primera, v);
        pon(v, 1, lineaDestino(primera));
        pon(v, 2, lineaQso(primera));
        pon(v, 3, p_.nota);
        for (int linea = 3; linea <= 6; ++linea) {
            if (i_ + 1 >= filas_.size() || campo(filas_[i_ + 1], Qso) != indicativo)
                break;
            ++i_;
            copia(filas_[i_], v);
            pon(v, linea, lineaQso(filas_[i_]));
            pon(v, linea + 1, p_.nota);
        }
    }

    void etiqueta()
    {
        QVariantList v(int(camposListado_.size()));
        if (p_.modo == ModoEtiquetas::Direcciones)
            copia(filas_[i_], v);
        else if (p_.variosQso)
            variosQso(v);
        else
            unQso(filas_[i_], v);
        // The statement depends only on which fields the label fills: made once per set.
        QByteArray mascara(v.size(), '0');
        QVariantList valores;
        for (int k = 0; k < v.size(); ++k)
            if (v[k].isValid()) {
                mascara[k] = '1';
                valores << v[k];
            }
        if (valores.isEmpty()) {
            b_.execute(insertaVacia_);
        } else {
            auto it = inserciones_.find(mascara);
            if (it == inserciones_.end()) {
                QStringList nombres, marcas;
                for (int k = 0; k < v.size(); ++k)
                    if (v[k].isValid()) {
                        nombres << db::quoteIdent(camposListado_[size_t(k)].name);
                        marcas << QStringLiteral("?");
                    }
                it = inserciones_.insert(mascara, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                      .arg(db::quoteIdent(listado_), nombres.join(QStringLiteral(", ")),
                                                           marcas.join(QStringLiteral(", "))));
            }
            b_.execute(it.value(), valores);
        }
        ++i_;
        ++pos_;
        ++escritos_;
    }

    db::Database &b_;
    const PeticionListado &p_;
    QString listado_;
    int ordinal_[kNombres] = {};
    int lineaOrd_[kLineas + 1] = {};
    QString insertaVacia_;
    QHash<QByteArray, QString> inserciones_;
    std::vector<db::FieldInfo> camposListado_;
    int copiados_ = 0;
    std::vector<QVariantList> filas_;
    size_t i_ = 0;
    int pos_ = 0;
    int escritos_ = 0;
};

} // namespace

bool esOrdenQsos(const QString &campo)
{
    static const QStringList kOrdenes{QStringLiteral("DatoFecha"), QStringLiteral("DatoHora"),
                                      QStringLiteral("DatoBanda"), QStringLiteral("DatoModo"),
                                      QStringLiteral("DatoRst"),   QStringLiteral("DatoNumQso")};
    return kOrdenes.contains(campo);
}

std::optional<AvisoListado> compruebaFilasHoja(const QString &primeraFila, const QString &ultimaFila, int filaInicial,
                                               int filas)
{
    using Caja = AvisoListado::Caja;
    if (primeraFila == QLatin1String("NO") && filaInicial == 1)
        return AvisoListado{QStringLiteral("Ha optado por 'NO imprimir en primera fila'"), kTituloFila, Caja::FilaInicial};
    if (ultimaFila == QLatin1String("NO") && filaInicial >= filas)
        return AvisoListado{QStringLiteral("Ha optado por 'NO imprimir en última fila'"), kTituloFila, Caja::FilaInicial};
    return std::nullopt;
}

std::optional<AvisoListado> compruebaInicio(const PeticionListado &p)
{
    using Caja = AvisoListado::Caja;
    const int filas = esFormatoHoja(p.formato) ? formatoHoja(p.formato).filas : 0;
    const int columnas = esFormatoHoja(p.formato) ? formatoHoja(p.formato).columnas : 0;
    if (auto aviso = compruebaFilasHoja(p.primeraFila, p.ultimaFila, p.filaInicial, filas))
        return aviso;
    if (p.filaInicial > filas)
        return AvisoListado{QStringLiteral("Inicio de impresion en fila inicial mayor que el número de Filas "),
                            QStringLiteral("VERIFICAR"), Caja::FilaInicial};
    if (p.colInicial > columnas)
        return AvisoListado{QStringLiteral("El inicio de impresión en columna es mayor que el número de columnas "),
                            QStringLiteral("VERIFICAR"), Caja::ColInicial};
    return std::nullopt;
}

QString plantillaListado(const PeticionListado &p)
{
    const QString base = p.modo == ModoEtiquetas::Direcciones ? QStringLiteral("EtiqDir")
                         : p.variosQso                        ? QStringLiteral("EQslV")
                                                              : QStringLiteral("EtiqQsl");
    return base + QString::number(p.formato % 10) + QStringLiteral(".rpt");
}

int llenaListado(db::Database &libro, const PeticionListado &p, db::FilasIlegibles *ilegibles)
{
    if (!esFormatoHoja(p.formato))
        throw db::Error(db::Error::ItemNotFound, QStringLiteral("Formato de hoja de etiquetas desconocido: %1").arg(p.formato));
    db::FilasIlegibles propias;
    Listado l(libro, p);
    l.leeCola(ilegibles ? *ilegibles : propias);
    libro.beginTrans();
    try {
        const int n = l.llena();
        libro.commitTrans();
        return n;
    } catch (...) {
        libro.rollback();
        throw;
    }
}

ResultadoListado imprimeListado(db::Database &libro, const QString &rutaAlmacen, const PeticionListado &p)
{
    ResultadoListado r;
    r.aviso = compruebaInicio(p);
    if (r.aviso)
        return r;
    try {
        // The template first: a store without it leaves the last listing in place.
        std::optional<informes::Informe> informe = informes::extraeInforme(rutaAlmacen, plantillaListado(p));
        db::FilasIlegibles ilegibles;
        llenaListado(libro, p, &ilegibles);
        r.avisoIlegibles = ilegibles.aviso(p.modo == ModoEtiquetas::Qsl ? QStringLiteral("etiquetas QSL de la cola")
                                                                         : QStringLiteral("etiquetas de dirección de la cola"),
                                           QStringLiteral("no salen en el listado"));
        r.informe = informes::MotorInforme::desdeBase(std::move(*informe), libro);
    } catch (const informes::ErrorInforme &e) {
        r.error = e.mensaje();
    } catch (const db::Error &e) {
        r.error = QStringLiteral("No se ha podido preparar el listado de etiquetas: ") + e.message();
    }
    return r;
}

} // namespace etiquetas
