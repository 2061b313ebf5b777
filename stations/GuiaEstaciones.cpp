/*
 * Keeps one station card at a time as the edit buffer of the Estaciones table. The buffer is
 * positioned by a seek or started as a new record, filled from a callbook disc or a web page, and
 * written only by grabaFicha. Disc and web results arrive through the session's resultadoBusqueda,
 * while OrigenDatosEstacion tells the windows where the card came from. The table must be opened
 * with abre before any search or fill, and starting another search or card discards what was being
 * edited.
 */
#include "stations/GuiaEstaciones.h"

#include "stations/ConsultasCd.h"
#include "stations/PaginaWeb.h"

#include "callsigns/Indicativo.h"
#include "callsigns/ResolucionPais.h"
#include "platform/caracteres/TextoImprimible.h"
#include "shell/Sesion.h"

namespace stations {

namespace {

const QString kIndice = QStringLiteral("ClaveIndicativo");

} // namespace

GuiaEstaciones::GuiaEstaciones(shell::Sesion &sesion, ConsultasCd &cd) : sesion_(sesion), cd_(cd)
{
    // The countries path is read from the session at each call, so a changed path takes effect at
    // once. The function captures this object and must not outlive it.
    paisDeIndicativo = [this](const QString &indicativo) {
        QString pais;
        try {
            callsigns::PaisDeIndicativo(sesion_.rutas.RutaPaises, indicativo, pais);
        } catch (const db::Error &) {
            pais.clear();   // no countries database: the card simply has no country
        }
        return pais;
    };
}

GuiaEstaciones::~GuiaEstaciones() = default;

void GuiaEstaciones::abre(const QString &ruta)
{
    // Closing first drops any unsaved card. If opening then throws, the guide is left closed
    // rather than on the old database.
    cierra();
    base_.emplace(db::Database::open(ruta.isEmpty() ? sesion_.rutas.estaciones() : ruta));
    tabla_ = base_->openTable(QStringLiteral("Estaciones"));
    tabla_.setIndex(kIndice);
}

void GuiaEstaciones::cierra()
{
    // The table goes before the database it was opened from.
    tabla_.close();
    base_.reset();
}

db::Database &GuiaEstaciones::baseEstaciones()
{
    if (!base_)
        throw db::Error(db::Error::NoCurrentRecord, QStringLiteral("La guía de estaciones no está abierta"));
    return *base_;
}

int GuiaEstaciones::numeroCampos() const { return tabla_.isOpen() ? tabla_.fieldCount() : 0; }

QString GuiaEstaciones::campo(int n) const
{
    if (!tabla_.isOpen() || n < 0 || n >= tabla_.fieldCount())
        return {};
    // The position matters only outside an edit: a new card may have no current record behind it,
    // yet its buffer must be readable.
    if (!tabla_.editing() && (tabla_.bof() || tabla_.eof()))
        return {};
    const QVariant v = tabla_.value(n);
    return db::isNull(v) ? QString() : v.toString();
}

void GuiaEstaciones::ponCampo(int n, const QString &valor)
{
    aseguraEdicion();
    // The card is filled from outside (a callbook disc, the QSL-manager file,
    // a web page) and may be stored as it stands: it holds what its box would
    // take of each text, whatever the source sent.
    const bool memo = n >= 0 && n < tabla_.fieldCount() && tabla_.fields()[size_t(n)].type == db::FieldType::Memo;
    // Text longer than the field is cut to fit instead of making the fill fail.
    tabla_.setValue(n, memo ? caracteres::SoloImprimibleEnLineas(valor) : caracteres::SoloImprimible(valor),
                    db::Recordset::Overflow::Cut);
}

void GuiaEstaciones::nuevaFicha()
{
    if (tabla_.editing())
        tabla_.cancelUpdate();
    tabla_.addNew();
}

// Expects the base callsign, already split from its designator. A hit leaves the card in edit,
// ready for ponCampo; a miss leaves no edit open, so the caller must start a card itself.
bool GuiaEstaciones::buscaFicha(const QString &indicativoBase)
{
    if (tabla_.editing())
        tabla_.cancelUpdate();
    tabla_.setIndex(kIndice);
    tabla_.seek(indicativoBase);
    if (tabla_.noMatch())
        return false;
    tabla_.edit();
    return true;
}

// A fill writes into the buffer the caller holds; a buffer at rest on a card
// is put in edit, and one with no card becomes a new card.
void GuiaEstaciones::aseguraEdicion()
{
    if (tabla_.editing())
        return;
    if (tabla_.bof() || tabla_.eof())
        tabla_.addNew();
    else
        tabla_.edit();
}

// Blanks the fields of the card in hand without moving to another record, so a refill replaces its
// contents in place.
void GuiaEstaciones::vaciaFicha()
{
    aseguraEdicion();
    for (int n = 0; n < tabla_.fieldCount(); ++n)
        tabla_.setValue(n, QString(""), db::Recordset::Overflow::Cut);
}

// With soloNoVacios, an empty result leaves the field as it was; without it, the empty text
// overwrites the field. The locator follows the same rule.
void GuiaEstaciones::rellenaDesdeResultado(bool soloNoVacios, const QString &locator)
{
    const shell::ResultadoBusqueda &r = sesion_.resultadoBusqueda;
    const std::pair<int, const QString *> campos[] = {
        {CampoOperador, &r.ResultadoOperador},     {CampoDireccion, &r.ResultadoDireccion},
        {CampoPoblacion, &r.ResultadoPoblacion},   {CampoProvincia, &r.ResultadoProvincia},
        {CampoCodigoPostal, &r.ResultadoCodigoPostal},
    };
    for (const auto &[n, valor] : campos) {
        if (soloNoVacios && valor->isEmpty())
            continue;
        // The Alta fills keep the postcode value's case.
        ponCampo(n, (!soloNoVacios && n == CampoCodigoPostal) ? *valor : valor->toUpper());
    }
    if (!soloNoVacios || !locator.isEmpty())
        ponCampo(CampoQraLocator, locator);
}

// Leaves a card in the buffer in every case and records its source: 1 stored card, 2 HamCall, 3
// CallBook, 0 a new card holding only the callsign.
void GuiaEstaciones::BuscaOCreaEstacion(const QString &indicativo)
{
    QString base = indicativo;
    QString barra;
    callsigns::SeparaIndicativo(base, barra);

    if (buscaFicha(base)) {
        sesion_.OrigenDatosEstacion = 1;
        const QString codigo = campo(CampoCodigoMunicipio);
        // Only the first five characters count as the code: "280796" becomes "28079". The change
        // stays in the buffer until the card is stored.
        if (codigo.size() > 5)
            ponCampo(CampoCodigoMunicipio, codigo.left(5));
        return;
    }
    sesion_.OrigenDatosEstacion = 0;
    nuevaFicha();
    ponCampo(CampoIndicativo, base);

    QString locator;
    QString qslManager;
    int origen = 0;
    // CallBook is asked only when HamCall has nothing, so a QSL manager can come only with origin
    // 3.
    if (cd_.BuscaEnHamCall(base, locator))
        origen = 2;
    else if (cd_.BuscaEnCallBook(base, qslManager, locator))
        origen = 3;
    if (!origen)
        return;
    sesion_.OrigenDatosEstacion = qint16(origen);
    rellenaDesdeResultado(true, locator);
    const QString pais = paisDeIndicativo(sesion_.resultadoBusqueda.IndicativoBuscado);
    if (!pais.isEmpty())
        ponCampo(CampoPais, pais);
    if (origen == 3 && !qslManager.isEmpty())
        ponCampo(CampoNotas, QStringLiteral("QslManager ") + qslManager);
}

// Not a plain query: it replaces the card in the buffer. A station found only on a disc gives
// false, although its card has been filled.
bool GuiaEstaciones::ExisteEstacion(const QString &indicativo)
{
    BuscaOCreaEstacion(indicativo);
    return sesion_.OrigenDatosEstacion == 1;
}

bool GuiaEstaciones::AltaEstacionCallBook(const QString &indicativo)
{
    QString base = indicativo;
    QString barra;
    callsigns::SeparaIndicativo(base, barra);
    QString qslManager;
    QString locator;
    // The disc is searched before the buffer is touched, so a miss keeps the current card.
    // OrigenDatosEstacion is left to the caller.
    if (!cd_.BuscaEnCallBook(base, qslManager, locator))
        return false;
    nuevaFicha();
    const QString buscado = sesion_.resultadoBusqueda.IndicativoBuscado;
    ponCampo(CampoIndicativo, buscado.toUpper());
    rellenaDesdeResultado(false, locator);
    ponCampo(CampoPais, paisDeIndicativo(buscado));
    if (!qslManager.isEmpty())
        ponCampo(CampoNotas, QStringLiteral("QslManager ") + qslManager);
    return true;
}

bool GuiaEstaciones::AltaEstacionHamCall(const QString &indicativo)
{
    QString base = indicativo;
    QString barra;
    callsigns::SeparaIndicativo(base, barra);
    QString locator;
    if (!cd_.BuscaEnHamCall(base, locator))
        return false;
    nuevaFicha();
    const QString buscado = sesion_.resultadoBusqueda.IndicativoBuscado;
    ponCampo(CampoIndicativo, buscado.toUpper());
    rellenaDesdeResultado(false, locator);
    ponCampo(CampoPais, paisDeIndicativo(buscado));
    return true;
}

// Searches the callsign as given, without splitting it, and refills the card in hand where
// AltaEstacionHamCall starts a new one.
bool GuiaEstaciones::RellenaEstacionHamCall(const QString &indicativo)
{
    QString locator;
    if (!cd_.BuscaEnHamCall(indicativo, locator))
        return false;
    vaciaFicha();
    ponCampo(CampoIndicativo, indicativo.toUpper());
    rellenaDesdeResultado(true, locator);
    ponCampo(CampoPais, paisDeIndicativo(indicativo));
    return true;
}

bool GuiaEstaciones::RellenaEstacionCallBook(const QString &indicativo)
{
    QString qslManager;
    QString locator;
    if (!cd_.BuscaEnCallBook(indicativo, qslManager, locator))
        return false;
    // Done only after a hit, so a failed search keeps the old card, and a successful one mixes in
    // nothing from it.
    vaciaFicha();
    ponCampo(CampoIndicativo, indicativo.toUpper());
    rellenaDesdeResultado(true, locator);
    ponCampo(CampoPais, paisDeIndicativo(indicativo));
    return true;
}

bool GuiaEstaciones::CargaEstacionQrz(const QString &pagina, const QString &indicativoWeb)
{
    QString locator;
    shell::ResultadoBusqueda &r = sesion_.resultadoBusqueda;
    if (!AnalizaPaginaCallbook(pagina, r, locator))
        return false;
    sesion_.OrigenDatosEstacion = 4;
    // The fields the page leaves empty stay blank, as does the town, which is not copied from the
    // result.
    vaciaFicha();
    ponCampo(CampoIndicativo, indicativoWeb);
    const std::pair<int, const QString *> campos[] = {
        {CampoOperador, &r.ResultadoOperador},
        {CampoDireccion, &r.ResultadoDireccion},
        {CampoProvincia, &r.ResultadoProvincia},
        {CampoCodigoPostal, &r.ResultadoCodigoPostal},
    };
    for (const auto &[n, valor] : campos)
        if (!valor->isEmpty())
            ponCampo(n, valor->toUpper());
    if (!locator.isEmpty())
        ponCampo(CampoQraLocator, locator);
    ponCampo(CampoPais, paisDeIndicativo(indicativoWeb));
    return true;
}

// Box numbers match field numbers up to kCamposEstacion. The callsign box decides the target: a
// stored card with that callsign is overwritten, otherwise one is added. The seek drops the
// pending buffer, so whatever must be kept has to be in the boxes.
void GuiaEstaciones::grabaFicha(const QStringList &cajas)
{
    const QString indicativo = cajas.value(CampoIndicativo);
    if (!buscaFicha(indicativo))
        nuevaFicha();
    const int n = qMin<int>(tabla_.fieldCount(), qMin<int>(int(cajas.size()), kCamposEstacion));
    for (int k = 0; k < n; ++k)
        ponCampo(k, cajas.at(k));
    const QString cp = cajas.value(CajaCodigoPostal);
    // The field joins two boxes: "28001" in the postcode box and "X" in the field's own box are
    // stored as "28001-X". With the postcode box empty, the loop's value stands.
    if (!cp.isEmpty())
        ponCampo(CampoCodigoPostal, cp + QLatin1Char('-') + cajas.value(CampoCodigoPostal));
    tabla_.update();
}

} // namespace stations
