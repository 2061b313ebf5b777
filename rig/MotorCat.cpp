#include "rig/MotorCat.h"

#include "rig/OpcionesRegistro.h"
#include "rig/PlanBandas.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Error.h"
#include "platform/serial/Puerto.h"
#include "platform/ui/Avisador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCat, "kz40.cat")

namespace rig {

namespace {

const QString kTituloError = QStringLiteral("Error en la conexion del CAT");

bool es(const QString &a, const char *b) { return a == QLatin1String(b); }

} // namespace

int EsperaRespuestaCat(const QString &marca) { return es(marca, "KENWOOD") ? 5000 : 1000; }

MotorCat::MotorCat(SesionCat sesion, FabricaPuerto fabrica, Reloj reloj, QObject *parent)
    : QObject(parent), sesion_(sesion), fabrica_(std::move(fabrica)), reloj_(std::move(reloj))
{
    if (!reloj_)
        reloj_ = [] { return QDateTime::currentDateTime(); };
    connect(&timer_, &QTimer::timeout, this, &MotorCat::tick);
}

MotorCat::~MotorCat()
{
    timer_.stop();
    if (puerto_)
        puerto_->cierra();
}

QString MotorCat::ficheroCat() const { return QDir(sesion_.carpetaDatos).filePath(QStringLiteral("KzCat.Mdb")); }
QString MotorCat::carpetaDatos() const { return sesion_.carpetaDatos; }

void MotorCat::cambiado(VentanaCat &v) { emit panelCambiado(v.etiqueta); }

void MotorCat::pitido(VentanaCat &v)
{
    if (v.avisos)
        v.avisos->pitido();
}

void MotorCat::arrancaTimer(int ms)
{
    timer_.setInterval(ms);
    sigueSondeo();
}

void MotorCat::sigueSondeo()
{
    // A panel command in progress holds the poll: its way out starts it again.
    if (!SondeoRetenido())
        timer_.start();
}

void MotorCat::decodificaEnPanel(VentanaCat &v, const std::function<void(VentanaCat &)> &decodifica)
{
    if (!SondeoRetenido()) {
        decodifica(v);
        return;
    }
    PanelCat previo;
    previo.ponDisplay(7, VfoPrevio);
    previo.ponDisplay(0, FrecuenciaPrevia);
    previo.display(1) = Frecuencia2Previa;
    previo.ponDisplay(2, ModoCatPrevio);
    VentanaCat sombra{v.etiqueta, &previo, nullptr, nullptr};
    decodifica(sombra);
    VfoPrevio = previo.display(7);
    FrecuenciaPrevia = FrecuenciaAntesTeclear = previo.display(0);
    Frecuencia2Previa = previo.display(1);
    ModoCatPrevio = previo.display(2);
}

void MotorCat::quitaCabeza()
{
    retenidas_ = std::min(retenidas_, int(ListaComandosCat.size()));
    if (ListaComandosCat.isEmpty()) {
        enviado_.reset();
        return;
    }
    const QString cabeza = ListaComandosCat.takeFirst();
    if (retenidas_ > 0) {
        --retenidas_;
        if (enviado_ && enviado_->comando == cabeza) {
            if (es(cabeza, "SET_VFOA") || es(cabeza, "SET_VFOB")) {
                FrecuenciaPrevia = FrecuenciaAntesTeclear = enviado_->frecuencia;
            } else if (es(cabeza, "SEL_VFOA") || es(cabeza, "SEL_VFOB")) {
                VfoPrevio = enviado_->vfo;
                FrecuenciaPrevia = FrecuenciaAntesTeclear = enviado_->frecuencia;
                Frecuencia2Previa = enviado_->frecuencia2;
            } else if (cabeza.startsWith(QLatin1String("SET_"))) {
                ModoCatPrevio = cabeza.mid(4);
            }
        }
    }
    enviado_.reset();
}

void MotorCat::anotaEnviado(const PanelCat &p)
{
    if (ListaComandosCat.isEmpty())
        return;
    enviado_ = Enviado{ListaComandosCat.first(), p.display(7), p.display(0), p.display(1)};
}

void MotorCat::deshaceOrden(VentanaCat &v, const QString &comando, bool conPitido)
{
    PanelCat &p = *v.panel;
    if (es(comando, "SET_VFOA") || es(comando, "SET_VFOB")) {
        p.ponDisplay(0, FrecuenciaAntesTeclear);
    } else if (es(comando, "SEL_VFOA") || es(comando, "SEL_VFOB")) {
        p.ponDisplay(7, VfoPrevio);
        p.ponDisplay(0, FrecuenciaPrevia);
        p.display(1) = Frecuencia2Previa;
    } else {
        p.ponDisplay(2, ModoCatPrevio);
    }
    enviado_.reset();
    if (v.opciones) {
        SeleccionaBandaCat(p, *v.opciones);
        SeleccionaModoCat(p, *v.opciones);
    }
    if (conPitido)
        pitido(v);
}

void MotorCat::GuardaPanelPrevio(const PanelCat &p)
{
    retenidas_ = 0;
    VfoPrevio = p.display(7);
    FrecuenciaPrevia = p.display(0);
    Frecuencia2Previa = p.display(1);
    FrecuenciaAntesTeclear = p.display(0);
    ModoCatPrevio = p.display(2);
}

bool MotorCat::PanelPrevioRetenido() const { return std::min(retenidas_, int(ListaComandosCat.size())) > 0; }

void MotorCat::VaciaColaCat()
{
    ListaComandosCat.clear();
    retenidas_ = 0;
    enviado_.reset();
}

void MotorCat::ReanudaSondeoCat(VentanaCat &v)
{
    if (SondeoRetenido() || !CatConectado || ventana_ != &v || !puerto_ || !puerto_->abierto() || timer_.isActive())
        return;
    // A command that needed no answer and whose pause the hold took is done.
    if (EstadoCat == 2)
        quitaCabeza();
    EnviaComandoCat(v);
}

void MotorCat::VuelvePanelPrevio(VentanaCat &v)
{
    PanelCat &p = *v.panel;
    p.ponDisplay(7, VfoPrevio);
    p.ponDisplay(0, FrecuenciaPrevia);
    p.display(1) = Frecuencia2Previa;
    p.ponDisplay(2, ModoCatPrevio);
    if (v.opciones) {
        SeleccionaBandaCat(p, *v.opciones);
        SeleccionaModoCat(p, *v.opciones);
    }
}

QString MotorCat::ComandoFrecuenciaCat(const PanelCat &p) const
{
    const QString propio = p.comandoVfo(QStringLiteral("SET_"));
    if (propio.isEmpty())
        return {};
    auto tiene = [this](const QString &cmd) {
        try {
            return leeComando(ficheroCat(), IdEquipoCat, cmd).has_value();
        } catch (const db::Error &e) {
            qCWarning(lcCat) << e.message();
            return false;
        }
    };
    if (tiene(propio))
        return propio;
    const QString unico = QStringLiteral("SET_VFOA");
    if (es(propio, "SET_VFOB") && !tiene(QStringLiteral("SET_VFOB")) && tiene(unico))
        return unico;
    return {};
}

std::optional<FilaComando> MotorCat::filaCabeza(VentanaCat &v)
{
    if (ListaComandosCat.isEmpty()) {
        EstadoCat = 1;
        arrancaTimer(1000);
        return std::nullopt;
    }
    std::optional<FilaComando> fila;
    try {
        fila = leeComando(ficheroCat(), IdEquipoCat, ListaComandosCat.first());
    } catch (const db::Error &e) {
        qCWarning(lcCat) << e.message();
    }
    if (!fila) {
        quitaCabeza();
        EnviaComandoCat(v);
    }
    return fila;
}

QString MotorCat::modoDeCodigo(const QString &codigo, bool *hallado) const
{
    for (size_t i = 0; i < ComandosModoCat.size(); ++i)
        if (ComandosModoCat[i] == codigo) {
            if (hallado)
                *hallado = true;
            return ModosCat[i];
        }
    if (hallado)
        *hallado = false;
    return codigo;
}

// ---------------------------------------------------------------- link

void MotorCat::fallaConexion(VentanaCat &v, const QString &texto)
{
    if (v.avisos)
        v.avisos->mensaje(ui::Aviso{texto, kTituloError, ui::Icono::Error});
    CatRespondiendo = false;
    DesconectaCat(v);
}

void MotorCat::ConectaCat(VentanaCat &v)
{
    PanelCat &p = *v.panel;
    const QString fichero = ficheroCat();
    if (!QFileInfo::exists(fichero)) {
        fallaConexion(v, QStringLiteral("No se encuentra la base de datos de equipos ") + QFileInfo(fichero).fileName()
                             + QStringLiteral(".\r\nLa conexión CAT no ha podido realizarse."));
        return;
    }
    std::optional<ControlCat> control;
    std::optional<EquipoCat> equipo;
    std::vector<ModoCat> modos;
    try {
        control = leeControl(fichero);
    } catch (const db::Error &e) {
        // The failure last: a damaged file's ends with the way to the repair.
        fallaConexion(v, QStringLiteral("No se puede leer la elección de equipo de ") + QFileInfo(fichero).fileName()
                             + QStringLiteral(". La conexión CAT no ha podido realizarse:\r\n") + e.message());
        return;
    }
    if (!control) {
        fallaConexion(v, db::mensajeFicheroDanado(fichero, QStringLiteral("está dañado: su tabla Control no tiene ninguna fila"),
                                                  QStringLiteral("La conexión CAT no ha podido realizarse.")));
        return;
    }
    MarcaCat = control->MarcaActual;
    ModeloCat = control->ModeloActual;
    const int numero = control->Puerto;
    for (int n = 1; n <= 12; ++n)
        if (!control->MemCat[size_t(n)].isEmpty())
            MemoriasCat[size_t(n)] = control->MemCat[size_t(n)];

    if (MarcaCat.isEmpty() || es(MarcaCat, "Sin CAT") || ModeloCat.isEmpty() || numero < 1) {
        p.muestraMenu(1);
        cambiado(v);
        return;
    }
    if (ventana_ && ventana_ != &v && CatConectado)
        DesconectaCat(*ventana_);   // one link at a time

    p.muestraMenu(2);
    p.boton(PanelCat::kConectar).color = ColorRotulo::Rojo;
    p.boton(PanelCat::kConectar).rotulo = QStringLiteral("DesConectar");
    RtsCat = control->RTS;
    DtrCat = control->DTR;
    p.display(9) = QStringLiteral("Conectando");
    RegistraTestCat(true, {}, {}, false);

    try {
        equipo = leeEquipo(fichero, MarcaCat, ModeloCat);
        if (equipo)
            modos = leeModos(fichero, equipo->IdEquipo);
    } catch (const db::Error &e) {
        fallaConexion(v, QStringLiteral("No se pueden leer los datos del equipo ") + ModeloCat
                             + QStringLiteral(". La conexión CAT no ha podido realizarse:\r\n") + e.message());
        return;
    }
    if (!equipo) {
        fallaConexion(v, QStringLiteral("El equipo ") + MarcaCat + QStringLiteral(" ") + ModeloCat
                             + QStringLiteral(" no está en la base de datos de equipos.\r\nLa conexión CAT no ha podido realizarse."));
        return;
    }
    MaxFrecuenciaCat = equipo->MaxFrecuencia;
    MinFrecuenciaCat = equipo->MinFrecuencia;
    IdEquipoCat = equipo->IdEquipo;
    TipoControlCat = equipo->TipoControl;
    DireccionCat = equipo->Direccion;
    ModosCat.fill(QString());
    ComandosModoCat.fill(QString());
    for (size_t i = 0; i < modos.size() && i < ModosCat.size(); ++i) {
        ModosCat[i] = modos[i].Modo;
        ComandosModoCat[i] = modos[i].CmdRxModo;
    }
    const QString ajustesTexto = equipo->Baudios + QLatin1Char(',') + equipo->Paridad + QLatin1Char(',')
        + equipo->Bits + QLatin1Char(',') + equipo->BitStop;

    // The port: any failure here is the operator's port message.
    const QString mensajePuerto = QStringLiteral("El puerto COM") + QString::number(numero)
        + QStringLiteral(" no existe o no está disponible, Cierre el puerto COM en el ")
        + QStringLiteral("pograma que lo está utilizando o seleccione otro puerto.") + QStringLiteral("\r\n")
        + QStringLiteral("La conexión CAT no ha podido realizarse.");
    bool okFlujo = false;
    const int flujo = equipo->ControlFlujo.trimmed().toInt(&okFlujo);
    const auto ajustes = serie::Ajustes::lee(ajustesTexto, okFlujo ? flujo : -1);
    if (ajustes && ajustes->control == serie::Control::RtsCts)
        RtsCat = true;
    if (puerto_) {
        puerto_->cierra();
        puerto_.reset();
    }
    std::unique_ptr<serie::Puerto> puerto = ajustes ? fabrica_(numero) : nullptr;
    QString error;
    if (!puerto || !puerto->abreConLineas(*ajustes, serie::Lineas{DtrCat, RtsCat}, &error)) {
        if (!error.isEmpty())
            qCInfo(lcCat) << "COM" << numero << error;
        ventana_ = &v;
        fallaConexion(v, mensajePuerto);
        return;
    }
    puerto_ = std::move(puerto);
    connect(puerto_.get(), &serie::Puerto::datos, this, &MotorCat::datos);
    connect(puerto_.get(), &serie::Puerto::perdido, this,
            [this, p = puerto_.get()](const QString &motivo) { puertoPerdido(p, motivo); });
    ventana_ = &v;
    // The decoders that go by the label take the VFO it names as the one in
    // use: until the rig says otherwise, that is VFO A.
    p.ponDisplay(7, QStringLiteral("VFO A"));
    BufferRecepcionCat.clear();
    CargaComandosCat(v);
    EstadoCat = 4;
    arrancaTimer(300);
    PuertoCat = numero;
    SenalesCat = {RtsCat, DtrCat};
    CatConectado = true;
    cambiado(v);
}

void MotorCat::puertoPerdido(serie::Puerto *origen, const QString &motivo)
{
    if (!puerto_ || puerto_.get() != origen || !ventana_)
        return;
    VentanaCat &v = *ventana_;
    const int numero = PuertoCat;
    qCWarning(lcCat) << "COM" << numero << "perdido:" << motivo;
    // The port has closed itself; it goes once its own signal has returned.
    puerto_->disconnect(this);
    puerto_.release()->deleteLater();
    // Nothing is left to send or to cut: polling stops here, and the operator
    // connects again once the cable is back.
    VaciaColaCat();
    BufferRecepcionCat.clear();
    DesconectaCat(v);
    if (v.avisos)
        v.avisos->mensaje(ui::Aviso{QStringLiteral("Se ha perdido la comunicación con el equipo por el puerto COM")
                                        + QString::number(numero)
                                        + QStringLiteral(": el cable se ha desconectado o el puerto ha dejado de "
                                                         "responder.\r\nLa conexión CAT se ha cerrado; compruebe el "
                                                         "cable y vuelva a pulsar Conectar."),
                                    kTituloError, ui::Icono::Error});
}

void MotorCat::DesconectaCat(VentanaCat &v)
{
    if (ventana_ && ventana_ != &v) {
        // Another window holds the link: only this panel takes the disconnected look.
        PanelCat &p = *v.panel;
        for (int i = 0; i <= 21; ++i)
            p.boton(i).habilitado = i == PanelCat::kConectar;
        cambiado(v);
        return;
    }
    InicializaBotonesCat(v);
    if (puerto_) {
        puerto_->cierra();
        puerto_.reset();
    }
    CatRespondiendo = false;
    FormularioCat.clear();
    PuertoCat = 0;
    SenalesCat = {false, false};
    CatConectado = false;
    ventana_ = nullptr;
    cambiado(v);
}

void MotorCat::InicializaBotonesCat(VentanaCat &v)
{
    PanelCat &p = *v.panel;
    timer_.stop();
    CatReconfigurado = false;
    for (int i = 0; i <= 21; ++i)
        p.boton(i).habilitado = false;
    p.boton(PanelCat::kConectar).habilitado = true;
    for (int i : {0, 1, 2, 7, 8})
        p.DisplayVisible[size_t(i)] = false;
    for (int i : {6, 10, 11, 9})
        p.display(i).clear();
    for (int i : {11, 12, 13})
        p.Label48[size_t(i)].clear();
    p.boton(PanelCat::kConectar).color = ColorRotulo::Azul;
    p.boton(PanelCat::kConectar).rotulo = QStringLiteral("Conectar");
    cambiado(v);
}

void MotorCat::BorraDisplayCat(VentanaCat &v)
{
    PanelCat &p = *v.panel;
    for (int i = 0; i <= 21; ++i)
        p.boton(i).habilitado = true;
    for (int i : {0, 1, 2, 7, 8, 9})
        p.DisplayVisible[size_t(i)] = true;
    p.Label48[13] = QStringLiteral("-----");
    p.PasoSintonia = 2;
    p.DisplayVisible[8] = false;
    p.display(0) = QStringLiteral("000.000");
    p.display(1) = QStringLiteral("000.000");
}

// ---------------------------------------------------------------- queue and polling

void MotorCat::CargaComandosCat(VentanaCat &)
{
    VaciaColaCat();
    QStringList l;
    const QString &t = TipoControlCat;
    if (es(MarcaCat, "ICOM"))
        l = {"GET_LIM_QRG", "SEL_VFOB", "GET_QRG", "GET_MODO", "SEL_VFOA", "GET_QRG", "GET_MODO"};
    else if (es(MarcaCat, "KENWOOD"))
        l = {"AUTO_INFO_OFF", "GET_QRGA", "GET_QRGB", "GET_INFO"};
    else if (es(MarcaCat, "YAESU")) {
        if (es(t, "5"))
            l = {"CAT_ON", "GET_INFO", "SEL_VFOB", "GET_INFO", "SEL_VFOA", "GET_INFO"};
        else if (es(t, "16"))
            l = {"GET_INFO"};
        else if (BitVfoBYaesu(ModeloCat, t))
            l = {"GET_STATUS", "GET_INFO"};
        else if (es(t, "32") && es(ModeloCat, "FT-100"))
            l = {"SEL_VFOA", "GET_INFO"};
        else if (es(t, "86"))
            l = {"CAT_ON", "ACK", "GET_STATUS", "ACK", "CAT_OFF", "ACK"};
        else if (es(t, "1"))
            l = {"VFO_INFO", "GET_VFOA", "GET_VFOB"};
        else
            l = {"GET_INFO"};
    }
    ListaComandosCat = l;
}

void MotorCat::EnviaComandoCat(VentanaCat &v)
{
    timer_.stop();
    if (!puerto_ || !puerto_->abierto()) {
        VaciaColaCat();
        return;
    }
    // While the keypad is idle the panel is saved before each command, unless
    // the operator's action that queued it holds the panel it started from.
    if (EstadoTecladoCat == 0 && !PanelPrevioRetenido())
        GuardaPanelPrevio(*v.panel);
    if (es(MarcaCat, "ICOM"))
        EnviaComandoIcom(v);
    else if (es(MarcaCat, "YAESU"))
        EnviaComandoYaesu(v);
    else if (es(MarcaCat, "KENWOOD"))
        EnviaComandoKenwood(v);
}

void MotorCat::SondeoCat(VentanaCat &v)
{
    timer_.stop();
    if (SondeoRetenido())
        return;   // the panel command's way out polls again
    const QString &t = TipoControlCat;
    switch (EstadoCat) {
    case 1:
        // The queue has run empty: what follows is the rig's poll, no one's action.
        retenidas_ = 0;
        if (es(MarcaCat, "ICOM"))
            ListaComandosCat << QStringLiteral("GET_LIM_QRG");
        else if (es(MarcaCat, "YAESU") && BitVfoBYaesu(ModeloCat, t))
            ListaComandosCat << QStringLiteral("GET_STATUS") << QStringLiteral("GET_INFO");
        else if (es(MarcaCat, "YAESU") && es(t, "86"))
            ListaComandosCat << QStringList{"CAT_ON", "ACK", "GET_STATUS", "ACK", "CAT_OFF", "ACK"};
        else if (es(MarcaCat, "YAESU") && es(t, "1"))
            ListaComandosCat << QStringList{"VFO_INFO", "GET_VFOA", "GET_VFOB"};
        else
            ListaComandosCat << QStringLiteral("GET_INFO");
        break;
    case 2:
        quitaCabeza();
        break;
    case 3: {
        PanelCat &p = *v.panel;
        const QString estado = p.display(9);
        const QString rotulo = p.boton(PanelCat::kConectar).rotulo;
        InicializaBotonesCat(v);
        CatRespondiendo = false;
        p.display(9) = estado;
        p.boton(PanelCat::kConectar).color = ColorRotulo::Rojo;
        p.boton(PanelCat::kConectar).rotulo = rotulo;
        p.display(9) = es(p.display(9), "Conectando") ? ModeloCat : QStringLiteral("Conectando");
        // What came of the answer that was not finished in time must never be
        // joined to the next one and taken as a frame.
        BufferRecepcionCat.clear();
        CargaComandosCat(v);
        EstadoCat = 4;
        arrancaTimer(300);
        cambiado(v);
        break;
    }
    case 4:
        break;
    default:
        return;
    }
    EnviaComandoCat(v);
}

void MotorCat::tick()
{
    if (ventana_)
        SondeoCat(*ventana_);
    else
        timer_.stop();
}

void MotorCat::datos()
{
    if (ventana_)
        RecepcionCat(*ventana_);
}

// ---------------------------------------------------------------- reception

void MotorCat::RecepcionCat(VentanaCat &v)
{
    if (!puerto_ || !puerto_->abierto())
        return;
    BufferRecepcionCat += puerto_->lee();
    if (BufferRecepcionCat.size() > kBufferMaximo)   // noise that never makes a frame
        BufferRecepcionCat = BufferRecepcionCat.right(kBufferMaximo);
    const QString cabeza = ListaComandosCat.value(0);
    QByteArray trama;
    auto cortaEn = [&](char fin) {
        const int i = BufferRecepcionCat.indexOf(fin);
        if (i < 0)
            return false;
        trama = BufferRecepcionCat.left(i + 1);
        BufferRecepcionCat.remove(0, i + 1);
        return true;
    };
    if (es(MarcaCat, "ICOM")) {
        ProcesaRecepcionCat(v);
        return;
    }
    if (es(MarcaCat, "YAESU")) {
        const bool texto = es(ModeloCat, "FT-DX9000") || es(ModeloCat, "FT-2000") || es(ModeloCat, "FT-450");
        if (es(cabeza, "GET_STATUS") && es(ModeloCat, "FT-890")) {
            const int i = BufferRecepcionCat.indexOf(QByteArray("\x08\x50", 2));
            if (i < 0)
                return;
            trama = BufferRecepcionCat.mid(qMax(0, i - 3), i + 2 - qMax(0, i - 3));
            BufferRecepcionCat.remove(0, i + 2);
        } else if (!es(cabeza, "GET_STATUS") && texto) {
            if (!cortaEn(';'))
                return;
        } else {
            if (LongitudRespuestaCat <= 0 || BufferRecepcionCat.size() < LongitudRespuestaCat)
                return;
            trama = BufferRecepcionCat.left(LongitudRespuestaCat);
            BufferRecepcionCat.remove(0, LongitudRespuestaCat);
        }
    } else if (es(MarcaCat, "KENWOOD")) {
        if (!cortaEn(';'))
            return;
    } else {
        return;
    }
    AnalizaRespuestaCat(v, trama);
}

void MotorCat::ProcesaRecepcionCat(VentanaCat &v)
{
    while (!BufferRecepcionCat.isEmpty()) {
        const int i = BufferRecepcionCat.indexOf('\xFD');
        if (i < 0)
            return;
        const QByteArray trama = BufferRecepcionCat.left(i + 1);
        BufferRecepcionCat.remove(0, i + 1);
        AnalizaRespuestaCat(v, trama);
        if (ventana_ != &v)
            return;   // the link was closed while the frame was handled
    }
}

void MotorCat::AnalizaRespuestaCat(VentanaCat &v, const QByteArray &trama)
{
    if (es(MarcaCat, "ICOM"))
        ProcesaRespuestaIcom(v, trama);
    else if (es(MarcaCat, "YAESU"))
        ProcesaRespuestaYaesu(v, trama);
    else if (es(MarcaCat, "KENWOOD"))
        ProcesaRespuestaKenwood(v, trama);
    cambiado(v);
}

void MotorCat::RegistraTestCat(bool cabecera, const QString &texto, const QByteArray &crudo, bool enviado)
{
    if (!sesion_.trazaCat)
        return;
    QFile f(QDir(sesion_.carpetaDatos).filePath(QStringLiteral("TestCat.txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCWarning(lcCat) << "no se puede escribir" << f.fileName() << f.errorString();
        return;
    }
    QByteArray linea;
    if (cabecera) {
        linea = QStringLiteral("Test equipo ").toLatin1() + ModeloCat.toLatin1();
    } else {
        const QDateTime ahora = reloj_();
        linea = ahora.toString(QStringLiteral("dd-MM-yyyy")).toLatin1() + ';'
            + ahora.toString(QStringLiteral("hh:mm:ss")).toLatin1() + ' '
            + (enviado ? QByteArray("Enviado: ") : QByteArray("Recibido:")) + texto.toLatin1() + ',' + crudo;
    }
    f.write(linea + "\r\n");
}

} // namespace rig
