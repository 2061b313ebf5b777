/*
 * Fills the work tables Listados and Resumen from the logbook, one list per call of
 * ProcesaLogBanda. Each call copies the QSOs of a band, or of the whole contest, into numbered
 * pages, adds up points, multipliers and duplicates, and may append one summary row. EstadoListado
 * travels from call to call with the QSOs already read, the pages used so far and the report
 * family. Rows are only appended, so the caller empties the tables first, and FijaTotalPaginas
 * comes last, once the page count is final.
 */
#include "contestout/Listado.h"

#include "platform/db/Database.h"
#include "platform/db/ColacionJet.h"
#include "platform/db/Like.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>

namespace contestout {

using namespace contestdefs;

namespace {

constexpr int kColumnasLibro = 44;   // NumeroQso .. MultReserva, as in LibroGuardia
// The own call is cut to this many characters before it goes into EstacionBase.
constexpr int kAnchoEstacionBase = 20;

// One flag for the whole process, taken and given back by GuardaListado.
bool ocupadaGlobal = false;

QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// A serial as the listing holds it: empty for 0 (none passed), else at least
// four digits.
QString numeralListado(const QVariant &v)
{
    // 7 gives "0007" and 12345 stays "12345"; a negative number is written without padding.
    const qint64 n = v.isNull() ? 0 : v.toLongLong();
    if (n == 0)
        return QString();
    return n < 0 ? QString::number(n) : QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

QString literalListado(const QString &literal, const QString &concurso)
{
    // In this contest the "-" is part of the reference, so "EU-005" is kept and only a lone "-"
    // counts as nothing received. Elsewhere each "-" is dropped.
    if (concurso == QLatin1String("RSGB-IOTA"))
        return literal == QLatin1String("-") ? QString() : literal;
    return QString(literal).remove(QLatin1Char('-'));
}

// NumeroQso follows the chosen column so that QSOs with equal serials or letters keep a fixed
// order. The text also goes into the key that tells whether the QSOs must be read again.
QString columnaOrden(OrdenListado o)
{
    switch (o) {
    case OrdenListado::Numeral:
        return QStringLiteral("\"NumeralRecibido\", \"NumeroQso\"");
    case OrdenListado::Letras:
        return QStringLiteral("\"LiteralRecibido\", \"NumeroQso\"");
    case OrdenListado::Qso:
        break;
    }
    return QStringLiteral("\"NumeroQso\"");
}

QString marcadores(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

QString listaColumnas(const QStringList &nombres)
{
    QStringList q;
    for (const QString &n : nombres)
        q << db::quoteIdent(n);
    return q.join(QLatin1Char(','));
}

} // namespace

// Only the guard that finds the flag down owns it. A second guard made meanwhile has propia_
// false, and its destructor leaves the flag up for the owner.
GuardaListado::GuardaListado()
{
    if (!ocupadaGlobal) {
        ocupadaGlobal = true;
        propia_ = true;
    }
}

GuardaListado::~GuardaListado()
{
    if (propia_)
        ocupadaGlobal = false;
}

void VaciaListados(db::Database &libro) { libro.execute(QStringLiteral("DELETE FROM \"Listados\"")); }
// Apart from VaciaListados, so the rows can be rebuilt while the summary rows stay.
void VaciaResumen(db::Database &libro) { libro.execute(QStringLiteral("DELETE FROM \"Resumen\"")); }

double MegaherciosBanda(const QString &banda)
{
    // Takes a decimal comma or point: "1,8" gives 1.8. A caption that is no number gives 0, which
    // the tests against 28 below treat as HF.
    bool ok = false;
    const double v = QString(banda).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

QString DesignadorPropio(const Concurso &c)
{
    if (!c.si(pSituacionPortable))
        return QString();
    const QString p = c.prefijoPortable();
    if (p.isEmpty())
        return QStringLiteral("/P");
    const auto digito = [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); };
    // The order of these tests matters: "EA5/P" must be caught before the plain "P" ending, which
    // would put a "/" in front. So "P" gives "/P" and "EA7P" gives "/EA7P".
    if (p.endsWith(QLatin1String("/P")))
        return p;
    if (p.endsWith(QLatin1Char('P')))
        return QLatin1Char('/') + p;
    // A text ending in "/" and one digit, such as "/7" or "EA5/7", is complete already; "7" and
    // "EA7" fall to the next test and get their "/".
    if (p.size() >= 2 && digito(p.back()) && p.at(p.size() - 2) == QLatin1Char('/'))
        return p;
    if (digito(p.back()))
        return QLatin1Char('/') + p;
    if (p.startsWith(QLatin1Char('/')))
        return p;
    return QLatin1Char('/') + p;
}

bool ProcesaLogBanda(db::Database &libro, const Concurso &c, const QString &estacionBase, const QString &banda,
                     bool porBanda, bool conResumen, const OpcionesListado &opciones, EstadoListado &estado,
                     const ProgresoListado &progreso, bool conFilas)
{
    if (progreso)
        progreso(QStringLiteral("PROCESANDO LOG DE BANDA ") + banda, 0);

    // The first 44 columns of Listados bear the names of those of LibroGuardia, so one list of
    // names serves both the read and the insert. Columns after them are filled from extra.
    QStringList columnas;
    for (const auto &f : libro.fields(QStringLiteral("Listados"))) {
        if (columnas.size() == kColumnasLibro)
            break;
        columnas << f.name;
    }
    // The contest's QSOs read once per listing; a band's are taken from
    // them as "Banda = ?" would (the column compares as Jet does).
    const QString lectura = QStringList{c[pConcurso], c[pEdicion], columnaOrden(opciones.orden),
                                        columnas.join(QLatin1Char(','))}
                                .join(QChar(1));
    // The key holds contest, edition, order and columns, so a change in one of them reads the book
    // again. With the same key the rows kept in estado serve every band, and an edit made to the
    // book in between is not seen.
    if (!estado.qsosConcurso || estado.lecturaQsos != lectura) {
        estado.qsosConcurso = std::make_shared<const std::vector<QVariantList>>(estado.ilegibles.filas(
            libro, QStringLiteral("LibroGuardia"), listaColumnas(columnas),
            QStringLiteral("\"Concurso\" = ? AND \"Edicion\" = ?"), {c[pConcurso], c[pEdicion]},
            columnaOrden(opciones.orden)));
        estado.lecturaQsos = lectura;
    }
    const int iBandaLibro = int(columnas.indexOf(QStringLiteral("Banda")));
    std::vector<QVariantList> deLaBanda;
    if (porBanda)
        for (const QVariantList &q : *estado.qsosConcurso)
            if (!db::isNull(q[iBandaLibro]) && db::compareJet(q[iBandaLibro].toString(), banda) == 0)
                deLaBanda.push_back(q);
    const std::vector<QVariantList> &qsos = porBanda ? deLaBanda : *estado.qsosConcurso;
    const int n = int(qsos.size());
    // No QSOs: neither the work tables nor the page count have been changed.
    if (n == 0)
        return false;

    const int iLiteral = int(columnas.indexOf(QStringLiteral("LiteralRecibido")));
    const int iNumRec = int(columnas.indexOf(QStringLiteral("NumeralRecibido")));
    const int iNumEnv = int(columnas.indexOf(QStringLiteral("NumeralEnviado")));
    const int iPuntos = int(columnas.indexOf(QStringLiteral("PuntosRecibidos")));
    const int iKm = int(columnas.indexOf(QStringLiteral("KmDistancia")));
    const int iMult = int(columnas.indexOf(QStringLiteral("Multiplicador")));
    const int iDup = int(columnas.indexOf(QStringLiteral("Duplicado")));
    const int iBanda = int(columnas.indexOf(QStringLiteral("Banda")));
    const int iModo = int(columnas.indexOf(QStringLiteral("Modo")));

    // Rounded up: if a page had 50 lines, 120 QSOs would give 3 pages and ultimas 20. A full last
    // page leaves ultimas 0.
    const int paginas = (n + kLineasPagina - 1) / kLineasPagina;
    const int ultimas = n % kLineasPagina;
    // Pages run on from the lists before: after 3 pages this one starts at 4.
    const int primera = estado.totalPaginas + 1;
    const QString base = estacionBase.left(kAnchoEstacionBase);
    const QString nombre = c[pConcurso];
    const bool pzk = nombre == QLatin1String("PZK SUMMER V-U-SHF");

    qint64 puntos = 0, multi = 0;
    double maxima = 0;
    int duplicados = 0;
    QString ultimoModo;
    double bandaUltima = 0;

    // Same order as the values appended to fila below; a change in one needs the same change in
    // the other.
    QStringList extra{QStringLiteral("Multi"), QStringLiteral("Pagina"), QStringLiteral("Linea"),
                      QStringLiteral("EstacionBase"), QStringLiteral("SubTotal"), QStringLiteral("EdicionConcurso"),
                      QStringLiteral("FechaConcurso"), QStringLiteral("ModoConcurso")};
    const QString insercion = QStringLiteral("INSERT INTO \"Listados\" (%1) VALUES (%2)")
                                  .arg(listaColumnas(columnas + extra), marcadores(int(columnas.size() + extra.size())));

    // Rows, filling rows and the summary row are committed together or not at all.
    libro.beginTrans();
    try {
        int hechos = 0;
        for (const QVariantList &qso : qsos) {
            // The copy is what gets written; the sums below read the untouched qso.
            QVariantList fila = qso;
            if (!texto(fila[iLiteral]).isEmpty())
                fila[iLiteral] = literalListado(texto(fila[iLiteral]), nombre);
            fila[iNumRec] = numeralListado(qso[iNumRec]);
            fila[iNumEnv] = numeralListado(qso[iNumEnv]);
            const double mhz = MegaherciosBanda(texto(qso[iBanda]));
            QVariant multiFila;
            // Any text in Duplicado marks the QSO. It keeps its line in the list but adds no
            // points, multipliers or distance.
            if (!texto(qso[iDup]).isEmpty()) {
                fila[iPuntos] = 0;
                fila[iKm] = 0;
                multiFila = 0;
                ++duplicados;
            } else {
                const QString m = texto(qso[iMult]);
                if (!m.isEmpty() && m != QLatin1String("0"))
                    multi += m.toLongLong();
                const bool hayKm = !qso[iKm].isNull() && !texto(qso[iKm]).isEmpty();
                const double km = hayKm ? qso[iKm].toDouble() : 0.0;
                // Above 28 MHz with distances on, each QSO scores its kilometres, rounded one by
                // one: 100.4 twice adds 200, not 201. The greatest distance is followed only in
                // this branch, so otherwise the summary row holds 0.
                if (opciones.modoKm && mhz > 28) {
                    if (pzk) {
                        if (!qso[iPuntos].isNull())
                            puntos += qso[iPuntos].toLongLong();
                        multi = 0;
                    } else if (hayKm) {
                        puntos += qRound64(km);
                    }
                    if (hayKm && km > maxima)
                        maxima = km;
                } else if (!qso[iPuntos].isNull()) {
                    puntos += qso[iPuntos].toLongLong();
                }
                multiFila = qso[iMult];
            }
            if (!texto(qso[iModo]).isEmpty())
                ultimoModo = texto(qso[iModo]);
            bandaUltima = mhz;
            fila << multiFila << primera + hechos / kLineasPagina << hechos % kLineasPagina + 1 << base << puntos
                 << c[pEdicion] << c[pDesdeDia] << c[pModoTrabajo];
            // Without rows the sums, the page count and the summary row are still worked out.
            if (conFilas)
                libro.execute(insercion, fila);
            ++hechos;
            if (progreso)
                progreso(QStringLiteral("PROCESANDO LOG DE BANDA ") + banda,
                         int(std::lround(100.0 * hechos / n)));
        }

        // The band of the last QSO in the chosen order decides, and each call replaces the family
        // set by the one before.
        if (opciones.modoKm && bandaUltima > 28)
            estado.familiaInforme = QStringLiteral("MAF");
        else if (bandaUltima > 28)
            estado.familiaInforme = QStringLiteral("MAF1");
        else
            estado.familiaInforme = QStringLiteral("HF");

        if (ultimas != 0 && conFilas) {
            const QString blanca =
                QStringLiteral("INSERT INTO \"Listados\" (\"Pagina\", \"Linea\", \"EstacionBase\", \"SubTotal\", "
                               "\"EdicionConcurso\", \"FechaConcurso\", \"ModoConcurso\", \"Seccion\") "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            for (int l = ultimas + 1; l <= kLineasPagina; ++l)
                libro.execute(blanca, {primera + paginas - 1, l, base, puntos, c[pEdicion], c[pDesdeDia],
                                       c[pModoTrabajo], c[pSeccionConcurso]});
        }

        if (conResumen) {
            // One mark per list, from the last QSO that has a mode; whatever is neither CW nor
            // RTTY counts as phone.
            QVariant cw, rtty, fonia;
            if (ultimoModo == QLatin1String("CW"))
                cw = QStringLiteral("X");
            else if (ultimoModo == QLatin1String("RTTY"))
                rtty = QStringLiteral("X");
            else
                fonia = QStringLiteral("X");
            // Later tests win when several are set, and with none set the column stays Null.
            QVariant tipo;
            if (c.si(pSituacionFija))
                tipo = QStringLiteral("Fija");
            if (c.si(pSituacionPortable))
                tipo = QStringLiteral("Portable");
            if (c.si(pSituacionMovil))
                tipo = QStringLiteral("Movil");
            const auto marca = [&c](int slot) { return c.si(slot) ? QVariant(QStringLiteral("X")) : QVariant(); };
            // NumeroQsos leaves duplicates out: 120 QSOs with 5 duplicates are stored as 115 and
            // 5.
            libro.execute(
                QStringLiteral("INSERT INTO \"Resumen\" (\"Concurso\", \"Banda\", \"NumeroQsos\", \"FechaDesde\", "
                               "\"HoraDesde\", \"FechaHasta\", \"HoraHasta\", \"Puntos\", \"Multi\", \"Duplicados\", "
                               "\"QthLocator\", \"MaximaDistancia\", \"EdicionConcurso\", \"ModoConcurso\", "
                               "\"Seccion\", \"MsgHojaResumen\", \"ModoCw\", \"ModoRtty\", \"ModoFonia\", "
                               "\"TipoEstacion\", \"Base\", \"MonoOperador\", \"UnaBanda\", \"TodaBanda\", "
                               "\"MultiOperador\", \"Untransmisor\", \"Multitransmisor\") "
                               "VALUES (%1)")
                    .arg(marcadores(27)),
                {nombre, banda, n - duplicados, c[pDesdeDia], c[pDesdeHora], c[pHastaDia], c[pHastaHora], puntos,
                 multi, duplicados, c[pLocatorConcurso], maxima, c[pEdicion], c[pModoTrabajo], c[pSeccionConcurso],
                 c[pComentarioResumen], cw, rtty, fonia, tipo, QStringLiteral(" "), marca(pCategoriaMonoOperador),
                 marca(pCategoriaUnaBanda), marca(pCategoriaTodaBanda), marca(pCategoriaMultiOperador),
                 marca(pCategoriaUnTransmisor), marca(pCategoriaMultiTransmisor)});
        }
        libro.commitTrans();
    } catch (...) {
        libro.rollback();
        throw;
    }
    // Counted only after the commit, so a list that was rolled back uses up no page numbers.
    estado.totalPaginas += paginas;
    return true;
}

QString EstadoListado::avisoIlegibles() const
{
    // A QSO that cannot be read cannot tell its contest either.
    return ilegibles.aviso(QStringLiteral("QSO del Libro de Guardia"),
                           QStringLiteral("quedan fuera del listado y de sus ficheros aunque fueran de este concurso"));
}

// Touches the rows present at the time of the call; rows appended afterwards would lack the total.
void FijaTotalPaginas(db::Database &libro, int total)
{
    libro.execute(QStringLiteral("UPDATE \"Listados\" SET \"TotalPaginas\" = ?"), {total});
}

} // namespace contestout
