#include "contestout/EscritorCabrillo.h"

#include "contestout/Ficheros.h"
#include "contestout/PlantillaCabrillo.h"

#include "callsigns/Indicativo.h"
#include "logbook/BandaAdif.h"

#include "platform/db/Database.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace contestout {

namespace {

const QStringList kNaqp{QStringLiteral("NAQP-CW"), QStringLiteral("NAQP-RTTY"), QStringLiteral("NAQP-SSB"),
                        QStringLiteral("NA-SPRINT-CW"), QStringLiteral("NA-SPRINT-SSB"),
                        QStringLiteral("NA-SPRINT-RTTY")};
const QStringList kCqWw{QStringLiteral("CQ-WW-RTTY"), QStringLiteral("CQ-WW-CW"), QStringLiteral("CQ-WW-SSB")};
const QStringList kCqWpx{QStringLiteral("CQ-160-CW"),    QStringLiteral("CQ-160-SSB"),  QStringLiteral("CQ-WPX-SSB"),
                         QStringLiteral("CQ-WPX-CW"),    QStringLiteral("CQ-WPX-RTTY"), QStringLiteral("CQ-VHF"),
                         QStringLiteral("ARRL-10"),      QStringLiteral("ARRL-DX-SSB"), QStringLiteral("ARRL-DX-CW"),
                         QStringLiteral("ARRL-160"),     QStringLiteral("ARRL-VHF-JAN"), QStringLiteral("ARRL-VHF-JUN"),
                         QStringLiteral("ARRL-VHF-SEP"), QStringLiteral("ARRL-UHF-AUG"), QStringLiteral("ARRL-RTTY"),
                         QStringLiteral("IARU-HF")};
// Contests whose claimed score is the contest's own total.
const QStringList kTotalPropio{QStringLiteral("VOLTA-RTTY"), QStringLiteral("COMBINADO DE MARZO"),
                               QStringLiteral("NACIONAL DE V-U-SHF"), QStringLiteral("COSTA DEL SOL"),
                               QStringLiteral("S.SADURNI CAPITAL DEL CAVA")};

QString t(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

std::optional<int> columna(const QVariant &v)
{
    if (v.isNull() || v.toString().isEmpty())
        return std::nullopt;
    return v.toInt();
}

bool si(const QVariant &v) { return !v.isNull() && v.toString() != QLatin1String("") && v.toInt() != 0; }

int col(const std::optional<int> &c) { return c.value_or(0); }

// The row with each report that carries a zone ("5914", "59914") as the
// report, a blank and the zone: a Cabrillo 3.0 line of a CQ-zone contest
// gives them as two items. The zone is the report's last two characters, as
// the scoring reads it.
FilaListado ReporteYZonaAparte(FilaListado f)
{
    for (QString *rs : {&f.rsEnviado, &f.rsRecibido})
        if (rs->size() >= 4)
            *rs = rs->left(rs->size() - 2) + QLatin1Char(' ') + rs->right(2);
    return f;
}

QString llamadaTrabajada(const FilaListado &f)
{
    const QString c = IndicativoFila(f);
    return c.contains(QLatin1Char('-')) ? QuitaGuionYSiguiente(c) : c;
}

QString antesDeGuion(const QString &s)
{
    const qsizetype i = s.indexOf(QLatin1Char('-'));
    return i < 0 ? s : s.left(i);
}

QString trasGuion(const QString &s)
{
    const qsizetype i = s.indexOf(QLatin1Char('-'));
    return i < 0 ? QString() : s.mid(i + 1);
}

bool vacioOGuion(const QString &s) { return s.isEmpty() || s == QLatin1String("-"); }

// The Cabrillo designator of a band from 1.2 GHz up: the band is the one the
// ADIF enumeration finds for the caption (the 23 cm band holds 1296, the 3 cm
// band 10368); from 300 GHz up the Cabrillo format has LIGHT alone. Empty for a
// lower band or a caption in no band.
QString DesignadorMicroondas(const QString &banda)
{
    static const std::map<QString, QString> designadores{
        {QStringLiteral("23CM"), QStringLiteral("1.2G")}, {QStringLiteral("13CM"), QStringLiteral("2.3G")},
        {QStringLiteral("9CM"), QStringLiteral("3.4G")},  {QStringLiteral("6CM"), QStringLiteral("5.7G")},
        {QStringLiteral("3CM"), QStringLiteral("10G")},   {QStringLiteral("1.25CM"), QStringLiteral("24G")},
        {QStringLiteral("6MM"), QStringLiteral("47G")},   {QStringLiteral("4MM"), QStringLiteral("75G")},
        {QStringLiteral("2.5MM"), QStringLiteral("123G")}, {QStringLiteral("2MM"), QStringLiteral("134G")},
        {QStringLiteral("1MM"), QStringLiteral("241G")}};
    const auto it = designadores.find(logbook::etiquetaBandaAdif(banda));
    if (it != designadores.end())
        return it->second;
    bool ok = false;
    const double mhz = QString(banda).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && mhz >= 300000.0 ? QStringLiteral("LIGHT") : QString();
}

// The settings' columns where they lay out a whole QSO: line; otherwise (no
// row stored, or one stored before the dialog checked its columns) the
// automatic columns of the ticked elements, so that each line holds both
// calls.
RegistroCabrillo ConColumnasQueCaben(RegistroCabrillo r)
{
    const std::array<bool, kElementos> enviados{true, r.rstEnv, r.numeralEnv, r.letrasEnv, r.locatorEnv};
    const std::array<bool, kElementos> recibidos{true, r.rstRec, r.numeralRec, r.letrasRec, r.locatorRec};
    std::array<std::optional<int> *, kElementos> env{&r.miIndicativo, &r.miRst, &r.miNumero, &r.misLetras,
                                                      &r.miLocator};
    std::array<std::optional<int> *, kElementos> rec{&r.suIndicativo, &r.suRst, &r.suNumero, &r.susLetras,
                                                      &r.suLocator};
    std::array<std::optional<int>, kElementos> enviadas, recibidas;
    for (size_t e = 0; e < kElementos; ++e) {
        enviadas[e] = *env[e];
        recibidas[e] = *rec[e];
    }
    if (!VerificaColumnasLinea(enviadas, recibidas, enviados, recibidos))
        return r;
    const ColumnasLinea c = ColumnasAutomaticas(enviados, recibidos);
    for (size_t e = 0; e < kElementos; ++e) {
        *env[e] = c.enviadas[e];
        *rec[e] = c.recibidas[e];
    }
    return r;
}

QString rellena(QString s, int ancho)
{
    while (s.size() < ancho)
        s += QLatin1Char(' ');
    return s;
}

} // namespace

std::optional<RegistroCabrillo> LeeResumenCabrillo(db::Database &concursos, qint64 numeroOrden)
{
    const auto campos = concursos.fields(QStringLiteral("ResumenCabrillo"));
    const auto filas = concursos.rows(
        QStringLiteral("SELECT * FROM \"ResumenCabrillo\" WHERE \"NumeroOrden\" = ? ORDER BY rowid LIMIT 1"),
        {numeroOrden});
    if (filas.empty())
        return std::nullopt;
    std::map<QString, QVariant> v;
    for (size_t i = 0; i < campos.size() && i < size_t(filas[0].size()); ++i)
        v[campos[i].name] = filas[0][qsizetype(i)];
    const auto val = [&v](const char *n) {
        const auto it = v.find(QLatin1String(n));
        return it == v.end() ? QVariant() : it->second;
    };
    RegistroCabrillo r;
    r.concurso = t(val("Concurso"));
    r.categoria = t(val("Categoria"));
    r.overlay = t(val("Overlay"));
    r.banda = t(val("Banda"));
    r.potencia = t(val("Potencia"));
    r.modo = t(val("Modo"));
    r.asistido = t(val("Asistido"));
    r.estacion = t(val("Estacion"));
    r.tx = t(val("Tx"));
    r.time = t(val("Time"));
    for (int i = 0; i < 3; ++i) {
        r.offTimeInicio[size_t(i)] = t(val(QStringLiteral("OffTimeInicio%1").arg(i + 1).toLatin1().constData()));
        r.offTimeFinal[size_t(i)] = t(val(QStringLiteral("OffTimeFinal%1").arg(i + 1).toLatin1().constData()));
    }
    r.rstEnv = si(val("RstEnv"));
    r.numeralEnv = si(val("NumeralEnv"));
    r.letrasEnv = si(val("LetrasEnv"));
    r.locatorEnv = si(val("LocatorEnv"));
    r.rstRec = si(val("RstRec"));
    r.numeralRec = si(val("NumeralRec"));
    r.letrasRec = si(val("LetrasRec"));
    r.locatorRec = si(val("LocatorRec"));
    r.miIndicativo = columna(val("MiIndicativo"));
    r.miRst = columna(val("MiRst"));
    r.miNumero = columna(val("MiNumero"));
    r.misLetras = columna(val("MisLetras"));
    r.miLocator = columna(val("MiLocator"));
    r.suIndicativo = columna(val("SuIndicativo"));
    r.suRst = columna(val("SuRst"));
    r.suNumero = columna(val("SuNumero"));
    r.susLetras = columna(val("SusLetras"));
    r.suLocator = columna(val("SuLocator"));
    return r;
}

void GuardaResumenCabrillo(db::Database &concursos, qint64 numeroOrden, const RegistroCabrillo &r)
{
    const auto num = [](const std::optional<int> &c) { return c ? QVariant(*c) : QVariant(); };
    const auto sn = [](bool b) { return QVariant(b ? -1 : 0); };
    std::vector<std::pair<QString, QVariant>> valores{
        {QStringLiteral("Concurso"), r.concurso},       {QStringLiteral("Categoria"), r.categoria},
        {QStringLiteral("Overlay"), r.overlay},         {QStringLiteral("Banda"), r.banda},
        {QStringLiteral("Potencia"), r.potencia},       {QStringLiteral("Modo"), r.modo},
        {QStringLiteral("RstEnv"), r.rstEnv},           {QStringLiteral("NumeralEnv"), r.numeralEnv},
        {QStringLiteral("LetrasEnv"), r.letrasEnv},     {QStringLiteral("RstRec"), r.rstRec},
        {QStringLiteral("NumeralRec"), r.numeralRec},   {QStringLiteral("LetrasRec"), r.letrasRec},
        {QStringLiteral("MiIndicativo"), num(r.miIndicativo)}, {QStringLiteral("MiRst"), num(r.miRst)},
        {QStringLiteral("MiNumero"), num(r.miNumero)},  {QStringLiteral("MisLetras"), num(r.misLetras)},
        {QStringLiteral("SuIndicativo"), num(r.suIndicativo)}, {QStringLiteral("SuRst"), num(r.suRst)},
        {QStringLiteral("SuNumero"), num(r.suNumero)},  {QStringLiteral("SusLetras"), num(r.susLetras)},
        {QStringLiteral("MiLocator"), num(r.miLocator)}, {QStringLiteral("SuLocator"), num(r.suLocator)},
        {QStringLiteral("LocatorEnv"), sn(r.locatorEnv)}, {QStringLiteral("LocatorRec"), sn(r.locatorRec)},
        {QStringLiteral("Asistido"), r.asistido},       {QStringLiteral("Estacion"), r.estacion},
        {QStringLiteral("Tx"), r.tx},                   {QStringLiteral("Time"), r.time},
    };
    for (int i = 0; i < 3; ++i) {
        valores.push_back({QStringLiteral("OffTimeInicio%1").arg(i + 1), r.offTimeInicio[size_t(i)]});
        valores.push_back({QStringLiteral("OffTimeFinal%1").arg(i + 1), r.offTimeFinal[size_t(i)]});
    }
    QStringList nombres;
    QVariantList params;
    for (const auto &[n, v] : valores)
        if (concursos.hasField(QStringLiteral("ResumenCabrillo"), n)) {
            nombres << n;
            params << v;
        }
    concursos.beginTrans();
    try {
        const bool existe = concursos
                                .scalar(QStringLiteral("SELECT count(*) FROM \"ResumenCabrillo\" WHERE \"NumeroOrden\" = ?"),
                                        {numeroOrden})
                                .toLongLong() > 0;
        if (existe) {
            QStringList asig;
            for (const QString &n : nombres)
                asig << QStringLiteral("\"%1\" = ?").arg(n);
            QVariantList p = params;
            p << numeroOrden;
            // The first row of the contest: the editor keeps only that one.
            concursos.execute(QStringLiteral("UPDATE \"ResumenCabrillo\" SET %1 WHERE rowid = (SELECT rowid FROM "
                                             "\"ResumenCabrillo\" WHERE \"NumeroOrden\" = ? ORDER BY rowid LIMIT 1)")
                                  .arg(asig.join(QStringLiteral(", "))),
                              p);
        } else {
            QStringList cols{QStringLiteral("\"NumeroOrden\"")};
            QStringList marcas{QStringLiteral("?")};
            for (const QString &n : nombres) {
                cols << QStringLiteral("\"%1\"").arg(n);
                marcas << QStringLiteral("?");
            }
            QVariantList p{numeroOrden};
            p << params;
            concursos.execute(QStringLiteral("INSERT INTO \"ResumenCabrillo\" (%1) VALUES (%2)")
                                  .arg(cols.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                              p);
        }
        concursos.commitTrans();
    } catch (...) {
        concursos.rollback();
        throw;
    }
}

bool Aplicable(const QString &valor) { return valor.toUpper() != QLatin1String("NO APLICABLE"); }

bool EsCabrillo30(const QString &tipo) { return tipo == QLatin1String("CABRILLO 3.0"); }

bool LineaConColumnasDelOperador(const QString &tipo, const QString &nombreConcurso)
{
    // The writer's choice of layout below, in the same order.
    if (kNaqp.contains(tipo) || kCqWw.contains(tipo) || kCqWpx.contains(tipo) ||
        tipo == QLatin1String("BARTG-RTTY") || tipo == QLatin1String("TARA-RTTY") || tipo == QLatin1String("NEQP") ||
        tipo == QLatin1String("STEW-PERRY"))
        return false;
    if (tipo == QLatin1String("BARTG-SPRINT") || tipo == QLatin1String("OTRO"))
        return true;
    return nombreConcurso != QLatin1String("CQ-WW-RTTY");
}

void LineaCabrillo::coloca(int columna, const QString &valor)
{
    if (columna < 1 || columna > kAnchoLineaCabrillo || valor.isEmpty())
        return;
    valores_.push_back({columna, EnUnaLinea(valor)});
}

QString LineaCabrillo::texto() const
{
    // Laid out by column; values of one column keep the order they came in.
    std::vector<Valor> orden = valores_;
    std::stable_sort(orden.begin(), orden.end(), [](const Valor &a, const Valor &b) { return a.columna < b.columna; });
    QString l(kAnchoLineaCabrillo, QLatin1Char(' '));
    int ultima = 0;   // last column holding a character, 0 before the first
    for (const Valor &v : orden) {
        qsizetype blancos = 0;
        while (blancos < v.texto.size() && v.texto.at(blancos) == QLatin1Char(' '))
            ++blancos;
        QString cuerpo = v.texto.mid(blancos);
        while (cuerpo.endsWith(QLatin1Char(' ')))
            cuerpo.chop(1);
        if (cuerpo.isEmpty())
            continue;
        int desde = v.columna + int(blancos);
        if (ultima > 0)
            desde = std::max(desde, ultima + 2);
        if (desde > kAnchoLineaCabrillo)
            break;
        const int n = std::min(int(cuerpo.size()), kAnchoLineaCabrillo - desde + 1);
        l.replace(desde - 1, n, cuerpo.left(n));
        ultima = desde + n - 1;
    }
    return l;
}

QString Formato000(const QString &numeral)
{
    if (numeral.isEmpty())
        return numeral;
    bool ok = false;
    const qint64 n = numeral.toLongLong(&ok);
    if (!ok || n < 0)
        return numeral;
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

QString Formato0000(const QString &numeral)
{
    bool ok = false;
    const qint64 n = numeral.toLongLong(&ok);
    if (numeral.isEmpty() || !ok || n < 0)
        return numeral;
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

QString FormatoAlineado000(const QString &numeral)
{
    return Formato000(numeral).rightJustified(6, QLatin1Char(' '));
}

QString ModoCabrillo(const QString &modo, bool cabrillo30)
{
    if (modo == QLatin1String("CW"))
        return QStringLiteral("CW");
    if (modo == QLatin1String("RTTY"))
        return QStringLiteral("RY");
    if (modo == QLatin1String("FM"))
        return QStringLiteral("FM");
    if (modo == QLatin1String("AM") || modo == QLatin1String("SSB") || modo == QLatin1String("USB") ||
        modo == QLatin1String("LSB"))
        return QStringLiteral("PH");
    // Cabrillo 3.0 knows no other mode than these five.
    if (cabrillo30)
        return QStringLiteral("DG");
    if (modo == QLatin1String("PSK31"))
        return QStringLiteral("PS");
    return modo.left(2);
}

QString FrecuenciaCabrillo(const QString &banda)
{
    QString f;
    if (banda == QLatin1String("144") || banda == QLatin1String("432") || banda == QLatin1String("50"))
        f = banda;
    else if (banda == QLatin1String("3.5"))
        f = QStringLiteral("3500");
    else if (banda == QLatin1String("1.8"))
        f = QStringLiteral("1800");
    else
        f = DesignadorMicroondas(banda);
    if (f.isEmpty()) {
        bool ok = false;
        const double mhz = QString(banda).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        f = QString::number(qRound64((ok ? mhz : 0.0) * 1000));
    }
    return f.size() < 5 ? f.rightJustified(5, QLatin1Char(' ')) : f;
}

void LineaCabrilloNaqp(LineaCabrillo &l, const FilaListado &f)
{
    l.coloca(42, Formato000(f.numeralEnviado));
    l.coloca(47, antesDeGuion(f.literalEnviado));
    l.coloca(58, trasGuion(f.literalEnviado));
    l.coloca(62, llamadaTrabajada(f));
    l.coloca(73, Formato000(f.numeralRecibido));
    l.coloca(78, antesDeGuion(f.literalRecibido));
    l.coloca(89, trasGuion(f.literalRecibido));
    l.coloca(93, QStringLiteral("0"));
}

void LineaCabrilloNeqp(LineaCabrillo &l, const FilaListado &f)
{
    l.coloca(45, f.rsEnviado);
    l.coloca(49, f.literalEnviado);
    l.coloca(56, llamadaTrabajada(f));
    l.coloca(70, f.rsRecibido);
    l.coloca(74, f.literalRecibido);
    l.coloca(81, QStringLiteral("0"));
}

void LineaCabrilloCqWw(LineaCabrillo &l, const FilaListado &f, const QString &modo)
{
    const int n = (modo == QLatin1String("FM") || modo == QLatin1String("PH")) ? 2 : 3;
    const auto resto = [n](const QString &rs, const QString &literal) {
        return rs.mid(n) + QLatin1Char(' ') + (vacioOGuion(literal) ? QString() : literal);
    };
    l.coloca(45, f.rsEnviado.left(n));
    l.coloca(49, resto(f.rsEnviado, f.literalEnviado));
    l.coloca(56, llamadaTrabajada(f));
    l.coloca(70, f.rsRecibido.left(n));
    l.coloca(74, resto(f.rsRecibido, f.literalRecibido));
}

void LineaCabrilloCqWpx(LineaCabrillo &l, const FilaListado &f)
{
    l.coloca(45, f.rsEnviado);
    l.coloca(49, !f.literalEnviado.isEmpty() ? f.literalEnviado : Formato000(f.numeralEnviado));
    l.coloca(56, llamadaTrabajada(f));
    l.coloca(70, f.rsRecibido);
    QString rec;
    if (!vacioOGuion(f.literalRecibido))
        rec = f.literalRecibido.startsWith(QLatin1Char('-')) ? f.literalRecibido.mid(1) : f.literalRecibido;
    else
        rec = Formato000(f.numeralRecibido);
    l.coloca(74, rec);
}

void LineaCabrilloTara(LineaCabrillo &l, const FilaListado &f)
{
    l.coloca(45, f.rsEnviado);
    l.coloca(49, !f.numeralEnviado.isEmpty() ? Formato000(f.numeralEnviado) : f.literalEnviado);
    l.coloca(56, llamadaTrabajada(f));
    l.coloca(70, f.rsRecibido);
    l.coloca(74, !f.numeralRecibido.isEmpty() ? Formato000(f.numeralRecibido) : f.literalRecibido);
    l.coloca(81, QStringLiteral("0"));
}

void LineaCabrilloBartg(LineaCabrillo &l, const FilaListado &f)
{
    l.coloca(42, f.rsEnviado);
    l.coloca(46, Formato000(f.numeralEnviado));
    l.coloca(51, f.literalEnviado);
    l.coloca(56, llamadaTrabajada(f));
    l.coloca(67, f.rsRecibido);
    l.coloca(71, Formato000(f.numeralRecibido));
    l.coloca(76, f.literalRecibido);
}

void FormateaControlesCabrillo(LineaCabrillo &l, const QString &propio, const RegistroCabrillo &r, const QString &dxcc,
                               const QString &nombreFichero, const QString &nombreConcurso, const FilaListado &f)
{
    const bool sartg = nombreConcurso == QLatin1String("SARTG-RTTY");
    const auto serie = [sartg](const QString &n) { return sartg ? FormatoAlineado000(n) : Formato000(n); };
    l.coloca(col(r.miIndicativo), propio);
    if (r.rstEnv)
        l.coloca(col(r.miRst), f.rsEnviado);
    if (r.numeralEnv)
        l.coloca(col(r.miNumero), serie(f.numeralEnviado));
    if (r.locatorEnv)
        l.coloca(col(r.miLocator), f.qraLocatorEnviado);
    if (r.letrasEnv) {
        if (!f.literalEnviado.isEmpty()) {
            if (f.literalEnviado != QLatin1String("-"))
                l.coloca(col(r.misLetras), f.literalEnviado);
        } else if (!r.numeralEnv) {
            l.coloca(col(r.misLetras), Formato000(f.numeralEnviado));
        }
    }
    l.coloca(col(r.suIndicativo), IndicativoFila(f));
    if (r.rstRec)
        l.coloca(col(r.suRst), f.rsRecibido);
    if (r.letrasRec) {
        if (!f.literalRecibido.isEmpty()) {
            l.coloca(col(r.susLetras),
                   f.literalRecibido.startsWith(QLatin1Char('-')) ? f.literalRecibido.mid(1) : f.literalRecibido);
        } else {
            // One value for the letters' column, the last that applies: the
            // serial, else the entity, else the two dashes.
            QString letras;
            if (nombreFichero.startsWith(QLatin1String("UBA-DX")))
                letras = QStringLiteral("--");
            if (nombreFichero == QLatin1String("070 CLUB PSKFEST") && !dxcc.isEmpty())
                letras = dxcc;
            if (!r.numeralRec && !f.numeralRecibido.isEmpty())
                letras = Formato000(f.numeralRecibido);
            l.coloca(col(r.susLetras), letras);
        }
    }
    if (r.numeralRec)
        l.coloca(col(r.suNumero), serie(f.numeralRecibido));
    if (r.locatorRec)
        l.coloca(col(r.suLocator), f.qraLocatorRecibido);
}

void FormateaControlesCabrilloIota(LineaCabrillo &l, const QString &propio, const RegistroCabrillo &r,
                                   const FilaListado &f)
{
    l.coloca(col(r.miIndicativo), propio);
    if (r.rstEnv)
        l.coloca(col(r.miRst), f.rsEnviado);
    if (r.numeralEnv)
        l.coloca(col(r.miNumero), Formato0000(f.numeralEnviado));
    if (r.letrasEnv)
        l.coloca(col(r.misLetras), f.literalEnviado.isEmpty() ? QStringLiteral("------") : f.literalEnviado);
    l.coloca(col(r.suIndicativo), IndicativoFila(f));
    if (r.rstRec)
        l.coloca(col(r.suRst), f.rsRecibido);
    if (r.numeralRec)
        l.coloca(col(r.suNumero), Formato0000(f.numeralRecibido));
    if (r.letrasRec)
        l.coloca(col(r.susLetras), f.literalRecibido.isEmpty() ? QStringLiteral("------") : f.literalRecibido);
}

QString NombreConcursoFichero(const QString &nombre)
{
    const qsizetype i = nombre.indexOf(QLatin1Char('('));
    return (i < 0 ? nombre : nombre.left(i)).trimmed();
}

qint64 PuntuacionDeclarada(const DatosCabrillo &d)
{
    // The whole log claims what the window shows: a band-weighted contest's
    // total is not its points times its multipliers summed over the bands.
    if (kTotalPropio.contains(d.nombreConcurso) || d.bandaListado == kTodasLasBandas)
        return d.totalPuntos;
    const qint64 m = d.multi == 0 ? 1 : d.multi;
    qint64 score = d.puntos * m;
    if (d.nombreConcurso == QLatin1String("CNFM")) {
        if (d.bandaListado == QLatin1String("432"))
            score *= 2;
        else if (d.bandaListado == QLatin1String("1296"))
            score *= 5;
    }
    return score;
}

QByteArray TextoCabrillo(const DatosCabrillo &d, const std::optional<RegistroCabrillo> &leido,
                         const std::vector<FilaListado> &filas)
{
    RegistroCabrillo r = leido.value_or(RegistroCabrillo{});
    if (LineaConColumnasDelOperador(r.concurso, d.nombreConcurso))
        r = ConColumnasQueCaben(r);
    const bool v30 = EsCabrillo30(r.concurso);
    const QString nombre = NombreConcursoFichero(d.nombreConcurso);
    QStringList out;

    out << (v30 ? QStringLiteral("START-OF-LOG: 3.0") : QStringLiteral("START-OF-LOG: 2.0"));
    if (nombre.startsWith(QLatin1String("ARRL")) || nombre == QLatin1String("IARU-HF") ||
        nombre == QLatin1String("CQ-VHF") || nombre == QLatin1String("SCC-RTTY"))
        out << (v30 ? QStringLiteral("LOCATION: DX") : QStringLiteral("ARRL-SECTION: DX"));
    if (nombre.startsWith(QLatin1String("REF-")))
        out << QStringLiteral("REF-SETION: DX");
    out << QStringLiteral("CONTEST: ") + nombre;
    out << QStringLiteral("CALLSIGN: ") + d.estacion.indicativo;

    QString compuesta = r.categoria;
    if (r.concurso != QLatin1String("OTRO")) {
        for (const QString *p : {&r.banda, &r.potencia, &r.modo})
            if (Aplicable(*p))
                compuesta += QLatin1Char(' ') + *p;
    }
    const auto valor30 = [](const QString &v) { return Aplicable(v) ? v : QString(); };
    QString overlay = valor30(r.overlay);
    if (!v30) {
        out << QStringLiteral("CATEGORY: ") + compuesta;
    } else {
        QString banda = valor30(r.banda);
        if (d.nombreConcurso == QLatin1String("CNFM") && Aplicable(r.banda)) {
            if (d.bandaListado == QLatin1String("144"))
                banda = QStringLiteral("2M");
            else if (d.bandaListado == QLatin1String("432"))
                banda = QStringLiteral("432");
            else if (d.bandaListado == QLatin1String("1296"))
                banda = QStringLiteral("1.2G");
        }
        const std::pair<const char *, QString> items[] = {
            {"CATEGORY-OPERATOR: ", r.categoria},       {"CATEGORY-ASSISTED: ", valor30(r.asistido)},
            {"CATEGORY-BAND: ", banda},                 {"CATEGORY-MODE: ", valor30(r.modo)},
            {"CATEGORY-POWER: ", valor30(r.potencia)},  {"CATEGORY-STATION: ", valor30(r.estacion)},
            {"CATEGORY-TIME: ", valor30(r.time)},       {"CATEGORY-TRANSMITTER: ", valor30(r.tx)},
        };
        for (const auto &[rotulo, v] : items)
            if (!v.isEmpty())
                out << QLatin1String(rotulo) + v;
    }
    // A 2.0 file has no overlay value of its own beyond the word chosen.
    if (!overlay.isEmpty())
        out << QStringLiteral("CATEGORY-OVERLAY: ") + overlay;
    const qint64 score = PuntuacionDeclarada(d);
    out << (score == 0 ? QStringLiteral("CLAIMED-SCORE: -") : QStringLiteral("CLAIMED-SCORE: ") + QString::number(score));
    out << QStringLiteral("CLUB: ");
    out << QStringLiteral("CREATED-BY: Kz40 Versión 4.00");
    out << QStringLiteral("NAME: ") + d.estacion.operador;
    out << QStringLiteral("ADDRESS: ") + d.estacion.direccion;
    out << QStringLiteral("ADDRESS: ") + d.estacion.codigoPostal + QLatin1Char(' ') + d.estacion.poblacion +
               QStringLiteral(" (") + d.estacion.provincia + QLatin1Char(')');
    out << QStringLiteral("ADDRESS: SPAIN");
    if (nombre.startsWith(QLatin1String("REF-")) && compuesta.startsWith(QLatin1String("SINGLE-OP")))
        out << QStringLiteral("OFFTIME: yyyy-mm-dd hhmm yyyy-mm-dd hhmm yyyy-mm-dd hhmm yyyy-mm-dd hhmm "
                              "yyyy-mm-dd hhmm yyyy-mm-dd hhmm ");
    for (size_t i = 0; i < 3; ++i)
        if (!r.offTimeInicio[i].isEmpty())
            out << QStringLiteral("OFFTIME: ") + r.offTimeInicio[i] + QLatin1Char(' ') + r.offTimeFinal[i];
    out << QStringLiteral("SOAPBOX: ") + d.soapbox;

    for (const FilaListado &f : filas) {
        if (f.indicativo.isEmpty())
            break;
        if (!f.duplicado.isEmpty())
            continue;
        LineaCabrillo l;
        const QString modo = ModoCabrillo(f.modo, v30);
        const QString hora = f.horaQso.left(2) + f.horaQso.right(2);
        l.coloca(1, QStringLiteral("QSO:"));
        l.coloca(6, FrecuenciaCabrillo(f.banda));
        l.coloca(12, modo);
        l.coloca(15, f.fechaQso.isValid() ? f.fechaQso.toString(QStringLiteral("yyyy-MM-dd")) : QString());
        l.coloca(26, hora);
        QString propio = d.estacion.indicativo;
        if (!f.base.isEmpty() && f.base != QLatin1String("FIJA"))
            callsigns::UneIndicativoBarra(propio, f.base);

        const QString &tipo = r.concurso;
        if (kNaqp.contains(tipo)) {
            l.coloca(31, propio);
            LineaCabrilloNaqp(l, f);
        } else if (tipo == QLatin1String("BARTG-RTTY")) {
            l.coloca(31, propio);
            LineaCabrilloBartg(l, f);
        } else if (tipo == QLatin1String("TARA-RTTY")) {
            l.coloca(31, propio);
            LineaCabrilloTara(l, f);
        } else if (tipo == QLatin1String("NEQP")) {
            l.coloca(31, propio);
            LineaCabrilloNeqp(l, f);
        } else if (kCqWw.contains(tipo)) {
            l.coloca(31, propio);
            LineaCabrilloCqWw(l, f, modo);
        } else if (kCqWpx.contains(tipo)) {
            l.coloca(31, propio);
            LineaCabrilloCqWpx(l, f);
        } else if (tipo == QLatin1String("STEW-PERRY")) {
            l.coloca(31, propio);
        } else if (tipo == QLatin1String("BARTG-SPRINT") || tipo == QLatin1String("OTRO")) {
            FormateaControlesCabrillo(l, propio, r, f.dxcc, nombre, d.nombreConcurso, f);
        } else if (d.nombreConcurso == QLatin1String("RSGB-IOTA")) {
            FormateaControlesCabrilloIota(l, propio, r, f);
        } else if (d.nombreConcurso == QLatin1String("CQ-WW-RTTY")) {
            l.coloca(31, propio);
            LineaCabrilloCqWw(l, f, modo);
            if (r.tx == QLatin1String("ONE"))
                l.coloca(81, QStringLiteral("1"));
            else if (r.tx == QLatin1String("TWO"))
                l.coloca(81, QStringLiteral("2"));
            else if (r.tx == QLatin1String("UNLIMITED"))
                l.coloca(81, QStringLiteral("3"));
        } else if (v30 && d.zonaEnReporte) {
            FormateaControlesCabrillo(l, propio, r, f.dxcc, nombre, d.nombreConcurso, ReporteYZonaAparte(f));
        } else {
            FormateaControlesCabrillo(l, propio, r, f.dxcc, nombre, d.nombreConcurso, f);
        }

        QString linea = l.texto();
        while (linea.endsWith(QLatin1Char(' ')))
            linea.chop(1);
        const qsizetype blanco = linea.lastIndexOf(QLatin1Char(' '));
        const int ultimo = int(linea.size() - (blanco + 1));
        const int ancho = r.locatorRec ? 6 : r.letrasRec ? 6 : r.numeralRec ? 4 : 0;
        if (ultimo < ancho)
            linea = rellena(linea, int(linea.size()) + ancho - ultimo);
        out << linea;
    }
    out << QStringLiteral("END-OF-LOG:");

    return LineasCp1252(out);
}

} // namespace contestout
