// kzdde: talks to the program and its family programs over their local links.
//
//   kzdde [-t ms] poke    [Aplicación|]Tema Item Texto...
//   kzdde [-t ms] pide    [Aplicación|]Tema Item
//   kzdde [-t ms] ejecuta [Aplicación|]Tema Comando...
//   kzdde [-t ms] activa  Aplicación
//   kzdde [-n N]  escucha Aplicación Tema [Item[=Valor]...]
//   kzdde [-t ms] [-i ms] lineas [Aplicación|]Tema Item [FICHERO]
//   kzdde [-t ms] nodo    SERVIDOR:PUERTO INDICATIVO [Aplicación|]Tema Item
//
// Without "Aplicación|" the topic is the main program's ("Kz40"). The words of
// a text are joined by blanks. "escucha" serves the topic as a family program
// would (every item when none is named) and writes each poke on standard
// output as "Item<TAB>texto", each command as "!<TAB>comando" and each request
// to show the window as "ACTIVA", texts escaped as on the link ("\n", "\\");
// it says on standard error when it is ready, and ends after N pokes or on a
// signal. Lines of a file or a node are read as UTF-8 where they are valid
// UTF-8, else in Windows-1252. "lineas" pokes each line of FICHERO (standard input without one)
// into the item, one every -i milliseconds (500 by default, 0 for a burst),
// as the cluster client feeds the logging windows; a line ending in CR LF
// is poked without its CR, and a line longer than 2048 bytes is cut there
// (on a whole character), said on standard error with its number, and the
// lines after it go on. "nodo" connects to a DX-cluster node over Telnet,
// answers its login prompt with INDICATIVO and pokes every line the node
// sends into the item as it comes, until the node closes the connection or a
// signal ends it; a poke that fails is reported and the next line is tried.
// A line longer than 2048 bytes is cut there, and what was dropped of it is
// counted on standard error. While connected it also stands in for the
// cluster client's spot link ("KzClusvar|DxTopic"): the spot the program's
// "Enviar SPOT" hands over ("CALL FREQ COMMENT" in DxItem) goes to the node
// as the cluster's spot command "DX FREQ CALL COMMENT".
// Exit status: 0 done, 1 the link or the connection failed, 2 wrong use.

#include "platform/caracteres/LineaRecibida.h"
#include "platform/dde/EnlaceDde.h"
#include "platform/dde/Protocolo.h"
#include "platform/dde/ServidorDde.h"
#include "platform/dde/TemaDde.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <QSocketNotifier>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int tuberiaSenal[2] = {-1, -1};

void alRecibirSenal(int)
{
    const char c = 1;
    (void)!::write(tuberiaSenal[0], &c, 1);
}

void escribe(FILE *salida, const QString &texto)
{
    std::fputs(texto.toUtf8().constData(), salida);
    std::fputc('\n', salida);
    std::fflush(salida);
}

int uso()
{
    escribe(stderr, QStringLiteral(
                        "Uso: kzdde [-t ms] poke [Aplicación|]Tema Item Texto...\n"
                        "     kzdde [-t ms] pide [Aplicación|]Tema Item\n"
                        "     kzdde [-t ms] ejecuta [Aplicación|]Tema Comando...\n"
                        "     kzdde [-t ms] activa Aplicación\n"
                        "     kzdde [-n N] escucha Aplicación Tema [Item[=Valor]...]\n"
                        "     kzdde [-t ms] [-i ms] lineas [Aplicación|]Tema Item [FICHERO]\n"
                        "     kzdde [-t ms] nodo SERVIDOR:PUERTO INDICATIVO [Aplicación|]Tema Item"));
    return 2;
}

int informa(dde::Resultado r, const QString &destino)
{
    if (r == dde::Resultado::Ok)
        return 0;
    escribe(stderr, QStringLiteral("kzdde: %1: %2").arg(destino, dde::textoResultado(r)));
    return 1;
}

// SIGINT and SIGTERM end the event loop, so what is open closes on the way out.
void terminaConSenal()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, tuberiaSenal) == 0) {
        auto *aviso = new QSocketNotifier(tuberiaSenal[1], QSocketNotifier::Read, qApp);
        QObject::connect(aviso, &QSocketNotifier::activated, qApp, &QCoreApplication::quit);
        std::signal(SIGINT, alRecibirSenal);
        std::signal(SIGTERM, alRecibirSenal);
    }
}

int escucha(const QString &aplicacion, const QString &nombreTema, const QStringList &items, int limite)
{
    dde::ServidorDde servidor(aplicacion);
    dde::TemaDde tema(servidor, nombreTema);
    for (const QString &item : items) {
        const qsizetype igual = item.indexOf(QLatin1Char('='));
        tema.fijaValor(igual < 0 ? item : item.left(igual), igual < 0 ? QString() : item.mid(igual + 1));
    }
    tema.fijaItemsLibres(items.isEmpty());

    int recibidos = 0;
    QObject::connect(&tema, &dde::TemaDde::pokeRecibido, [&](const QString &item, const QString &texto) {
        escribe(stdout, item + QLatin1Char('\t') + QString::fromUtf8(dde::protocolo::escapa(texto)));
        if (limite > 0 && ++recibidos >= limite)
            QCoreApplication::quit();
    });
    QObject::connect(&tema, &dde::TemaDde::ejecucionRecibida, [](const QString &comando) {
        escribe(stdout, QStringLiteral("!\t") + QString::fromUtf8(dde::protocolo::escapa(comando)));
    });
    QObject::connect(&servidor, &dde::ServidorDde::activacionPedida,
                     [] { escribe(stdout, QStringLiteral("ACTIVA")); });

    QString error;
    if (!servidor.escucha(&error)) {
        escribe(stderr, QStringLiteral("kzdde: ") + error);
        return 1;
    }
    terminaConSenal();
    escribe(stderr, QStringLiteral("Escuchando %1|%2").arg(aplicacion, nombreTema));
    return QCoreApplication::exec();
}

// A line gathered byte by byte: at most kMaximo bytes are kept and the ones
// after them counted, so that one endless line neither fills the memory nor
// stops the lines after it. The cut of every line kzdde pokes.
class LineaAcotada {
public:
    static constexpr int kMaximo = 2048;

    void anade(char c)
    {
        if (texto_.size() < kMaximo)
            texto_ += c;
        else
            ++descartados_;
    }
    const QByteArray &texto() const { return texto_; }
    qint64 descartados() const { return descartados_; }
    void olvida()
    {
        texto_.clear();
        descartados_ = 0;
    }

private:
    QByteArray texto_;
    qint64 descartados_ = 0;
};

// One line on standard error for a line that was cut: `que` names it.
void avisaCorte(const QString &origen, const QString &que, qint64 descartados)
{
    if (descartados > 0)
        escribe(stderr, QStringLiteral("kzdde: %1: %2 de más de %3 bytes cortada; %4 bytes descartados")
                            .arg(origen, que)
                            .arg(LineaAcotada::kMaximo)
                            .arg(descartados));
}

// The next line of `fuente` into `linea`, without its LF nor the CR before
// it; false at the end of the input. It is read in pieces, so that a line
// arrives as soon as its LF does.
bool leeLinea(QIODevice &fuente, LineaAcotada &linea)
{
    linea.olvida();
    if (fuente.atEnd())
        return false;
    bool retorno = false;   // a CR held back: it ends the line when an LF follows
    while (!fuente.atEnd()) {
        const QByteArray trozo = fuente.readLine(LineaAcotada::kMaximo + 2);
        if (trozo.isEmpty())
            break;
        for (const char c : trozo) {
            if (c == '\n')
                return true;
            if (retorno)
                linea.anade('\r');
            retorno = c == '\r';
            if (!retorno)
                linea.anade(c);
        }
    }
    return true;
}

// The bytes at the end of a cut UTF-8 text that begin a character the cut
// left unfinished.
int caracterPartido(const QByteArray &texto)
{
    int seguidos = 0;   // continuation bytes (10xxxxxx) at the end
    while (seguidos < 3 && seguidos < texto.size()
           && (static_cast<unsigned char>(texto[texto.size() - 1 - seguidos]) & 0xC0) == 0x80)
        ++seguidos;
    if (seguidos == texto.size())
        return 0;
    const auto inicio = static_cast<unsigned char>(texto[texto.size() - 1 - seguidos]);
    const int largo = inicio >= 0xF0 ? 4 : inicio >= 0xE0 ? 3 : inicio >= 0xC0 ? 2 : 1;
    return largo > seguidos + 1 ? seguidos + 1 : 0;
}

// Pokes the lines of `fuente` (named `origen` in messages) one by one,
// `intervalo` ms apart.
int lineas(dde::EnlaceDde &enlace, const QString &destino, const QString &item, QIODevice &fuente,
           const QString &origen, int intervalo)
{
    LineaAcotada linea;
    int numero = 0;
    while (leeLinea(fuente, linea)) {
        ++numero;
        QByteArray texto = linea.texto();
        qint64 descartados = linea.descartados();
        if (descartados > 0) {
            const int partido = caracterPartido(texto);
            texto.chop(partido);
            descartados += partido;
        }
        avisaCorte(origen, QStringLiteral("línea %1").arg(numero), descartados);
        if (numero > 1 && intervalo > 0)
            QThread::msleep(ulong(intervalo));
        const int estado = informa(enlace.poke(item, caracteres::TextoDeLinea(texto)), destino);
        if (estado != 0)
            return estado;
    }
    return 0;
}

// What a cluster node sends, cut into lines: the Telnet commands (IAC ...)
// are taken out and nothing is negotiated; CR and LF end a line. A line is
// cut as every poked line is (LineaAcotada), and a sub-negotiation that
// never ends (IAC SB without IAC SE, as a broken node sends) ends at the next
// line end or after kSubNegociacion bytes, so that neither the memory nor
// the lines after it are lost to one bad peer.
class LectorNodo {
public:
    static constexpr int kSubNegociacion = 256;

    QList<LineaAcotada> anade(const QByteArray &datos)
    {
        QList<LineaAcotada> completas;
        for (const char c : datos) {
            const auto b = static_cast<unsigned char>(c);
            switch (estado_) {
            case Estado::Iac:
                if (b == 0xFF) {
                    resto_.anade(c);   // an escaped 255
                    estado_ = Estado::Texto;
                } else if (b == 0xFA) {
                    estado_ = Estado::Sub;
                    sub_ = 0;
                } else {
                    estado_ = b >= 0xFB && b <= 0xFE ? Estado::Opcion : Estado::Texto;
                }
                continue;
            case Estado::Opcion:
                estado_ = Estado::Texto;
                continue;
            case Estado::Sub:
            case Estado::SubIac:
                if (c == '\r' || c == '\n') {
                    estado_ = Estado::Texto;   // a line end ends it: the line is handled below
                    break;
                }
                if (estado_ == Estado::SubIac && b == 0xF0)
                    estado_ = Estado::Texto;
                else
                    estado_ = b == 0xFF ? Estado::SubIac : Estado::Sub;
                if (estado_ != Estado::Texto && ++sub_ >= kSubNegociacion)
                    estado_ = Estado::Texto;
                continue;
            case Estado::Texto:
                break;
            }
            if (b == 0xFF) {
                estado_ = Estado::Iac;
            } else if (c == '\r' || c == '\n') {
                if (!resto_.texto().isEmpty())
                    completas << resto_;
                resto_.olvida();
            } else if (c != '\0') {
                resto_.anade(c);
            }
        }
        return completas;
    }
    // The text after the last line end: a prompt waits there.
    const LineaAcotada &resto() const { return resto_; }
    void olvidaResto() { resto_.olvida(); }

private:
    enum class Estado { Texto, Iac, Opcion, Sub, SubIac };

    Estado estado_ = Estado::Texto;
    LineaAcotada resto_;
    int sub_ = 0;
};

// The spot the program hands over ("CALL FREQ COMMENT", as the spot window
// pokes it) as the cluster's spot command "DX FREQ CALL COMMENT", CR LF
// ended. Empty when it is no spot (the program's "OFF" notice, a call or
// frequency that is not one): the text comes from another program and goes
// to the network, so the call is letters, digits and "/", the frequency
// digits with at most one point, and the comment loses every control
// character, so that nothing can start a second command.
QByteArray ordenSpot(const QString &texto)
{
    const QString limpio = texto.trimmed();
    const qsizetype blanco1 = limpio.indexOf(QLatin1Char(' '));
    if (blanco1 < 0)
        return {};
    const QString indicativo = limpio.left(blanco1).toUpper();
    const QString resto = limpio.mid(blanco1 + 1).trimmed();
    const qsizetype blanco2 = resto.indexOf(QLatin1Char(' '));
    const QString frecuencia = blanco2 < 0 ? resto : resto.left(blanco2);
    QString comentario = blanco2 < 0 ? QString() : resto.mid(blanco2 + 1);
    static const QRegularExpression kIndicativo(QStringLiteral("^[A-Z0-9/]{3,16}$"));
    static const QRegularExpression kFrecuencia(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,3})?$"));
    if (!kIndicativo.match(indicativo).hasMatch() || !kFrecuencia.match(frecuencia).hasMatch())
        return {};
    comentario.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() > 0xFE; });
    QByteArray orden = "DX " + frecuencia.toLatin1() + ' ' + indicativo.toLatin1();
    if (!comentario.trimmed().isEmpty())
        orden += ' ' + comentario.trimmed().left(64).toLatin1();
    return orden + "\r\n";
}

// The node asks for the operator's call ("login:", "Please enter your call:").
bool esPeticionDeIndicativo(const QByteArray &texto)
{
    const QByteArray t = texto.trimmed().toLower();
    return t.endsWith(':') && (t.contains("login") || t.contains("call") || t.contains("indicativo"));
}

// Forwards the lines of the node at `servidor` ("host:puerto") to `destino`.
int nodo(const QString &servidor, const QString &indicativo, dde::EnlaceDde &enlace, const QString &destino,
         const QString &item)
{
    const qsizetype dosPuntos = servidor.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const int puerto = dosPuntos > 0 ? servidor.mid(dosPuntos + 1).toInt(&ok) : 0;
    if (!ok || puerto < 1 || puerto > 65535 || indicativo.trimmed().isEmpty())
        return uso();
    const QString host = servidor.left(dosPuntos);

    QTcpSocket conexion;
    LectorNodo lector;
    bool identificado = false;
    int estado = 0;
    const auto entrega = [&](const QByteArray &linea, qint64 descartados) {
        avisaCorte(servidor, QStringLiteral("línea"), descartados);
        // UTF-8 where the node wrote it, else its code page; a poke that fails does not stop the others.
        informa(enlace.poke(item, caracteres::TextoDeLinea(linea)), destino);
    };

    // The cluster client's spot link, answered while the node is connected:
    // "ItemTipoCluster" reads empty until then (no cluster connected).
    dde::ServidorDde cliente(QStringLiteral("KzClusvar"));
    dde::TemaDde temaSpot(cliente, QStringLiteral("DxTopic"));
    temaSpot.fijaValor(QStringLiteral("ItemTipoCluster"));
    temaSpot.fijaValor(QStringLiteral("DxItem"));
    QString errorCliente;
    if (!cliente.escucha(&errorCliente))
        escribe(stderr, QStringLiteral("kzdde: no se recibirán los SPOT del programa: ") + errorCliente);
    QObject::connect(&temaSpot, &dde::TemaDde::pokeRecibido, [&](const QString &nombre, const QString &texto) {
        if (nombre.compare(QLatin1String("DxItem"), Qt::CaseInsensitive) != 0
            || texto.trimmed().compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0)
            return;
        const QByteArray orden = ordenSpot(texto);
        if (orden.isEmpty()) {
            escribe(stderr, QStringLiteral("kzdde: SPOT no válido, no se envía al nodo: ") + texto);
            return;
        }
        if (conexion.state() != QAbstractSocket::ConnectedState) {
            escribe(stderr, QStringLiteral("kzdde: sin conexión con el nodo, el SPOT no se envía: ") + texto);
            return;
        }
        conexion.write(orden);
        escribe(stderr, QStringLiteral("kzdde: SPOT enviado al nodo: ") + QString::fromLatin1(orden.trimmed()));
    });
    QObject::connect(&conexion, &QTcpSocket::connected,
                     [&] { temaSpot.fijaValor(QStringLiteral("ItemTipoCluster"), QStringLiteral("TELNET")); });

    QObject::connect(&conexion, &QTcpSocket::readyRead, [&] {
        for (const LineaAcotada &linea : lector.anade(conexion.readAll())) {
            if (!identificado && esPeticionDeIndicativo(linea.texto())) {
                conexion.write(indicativo.trimmed().toLatin1() + "\r\n");
                identificado = true;
            }
            entrega(linea.texto(), linea.descartados());
        }
        if (!identificado && esPeticionDeIndicativo(lector.resto().texto())) {
            conexion.write(indicativo.trimmed().toLatin1() + "\r\n");
            identificado = true;
            entrega(lector.resto().texto().trimmed(), lector.resto().descartados());
            lector.olvidaResto();
        }
    });
    QObject::connect(&conexion, &QTcpSocket::disconnected, [&] {
        temaSpot.fijaValor(QStringLiteral("ItemTipoCluster"));
        if (!lector.resto().texto().isEmpty())
            entrega(lector.resto().texto(), lector.resto().descartados());
        QCoreApplication::quit();
    });
    QObject::connect(&conexion, &QTcpSocket::errorOccurred, [&](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError)
            return;   // the end of a session, not a failure
        escribe(stderr, QStringLiteral("kzdde: %1: %2").arg(servidor, conexion.errorString()));
        estado = 1;
        QCoreApplication::quit();
    });
    terminaConSenal();
    conexion.connectToHost(host, quint16(puerto));
    QCoreApplication::exec();
    return estado;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);

    int tiempo = dde::EnlaceDde::kTiempoPorOmision;
    int limite = 0;
    int intervalo = 500;
    while (args.size() >= 2 &&
           (args[0] == QLatin1String("-t") || args[0] == QLatin1String("-n") || args[0] == QLatin1String("-i"))) {
        bool ok = false;
        const int valor = args[1].toInt(&ok);
        if (!ok || valor < 0)
            return uso();
        (args[0] == QLatin1String("-t") ? tiempo : args[0] == QLatin1String("-n") ? limite : intervalo) = valor;
        args = args.mid(2);
    }
    if (args.isEmpty())
        return uso();

    const QString orden = args.takeFirst();
    if (orden == QLatin1String("escucha")) {
        if (args.size() < 2)
            return uso();
        return escucha(args[0], args[1], args.mid(2), limite);
    }
    if (orden == QLatin1String("activa")) {
        if (args.size() != 1)
            return uso();
        return informa(dde::EnlaceDde::activa(args[0], tiempo), args[0]);
    }

    if (orden == QLatin1String("lineas")) {
        if (args.size() != 2 && args.size() != 3)
            return uso();
        QString destino = args[0];
        if (!destino.contains(QLatin1Char('|')))
            destino.prepend(QLatin1String(dde::kProgramaPrincipal) + QLatin1Char('|'));
        dde::EnlaceDde enlace(destino);
        enlace.fijaTiempoMaximo(tiempo);
        QFile fuente;
        const bool abierto = args.size() == 3 ? (fuente.setFileName(args[2]), fuente.open(QIODevice::ReadOnly))
                                              : fuente.open(stdin, QIODevice::ReadOnly);
        if (!abierto) {
            escribe(stderr, QStringLiteral("kzdde: no se puede leer %1").arg(args.size() == 3 ? args[2] : QString()));
            return 1;
        }
        return lineas(enlace, destino, args[1], fuente,
                      args.size() == 3 ? args[2] : QStringLiteral("entrada estándar"), intervalo);
    }

    if (orden == QLatin1String("nodo")) {
        if (args.size() != 4)
            return uso();
        QString destino = args[2];
        if (!destino.contains(QLatin1Char('|')))
            destino.prepend(QLatin1String(dde::kProgramaPrincipal) + QLatin1Char('|'));
        dde::EnlaceDde enlace(destino);
        enlace.fijaTiempoMaximo(tiempo);
        return nodo(args[0], args[1], enlace, destino, args[3]);
    }

    const bool conItem = orden == QLatin1String("poke") || orden == QLatin1String("pide");
    if ((orden != QLatin1String("ejecuta") && !conItem) || args.size() < (conItem ? 2 : 1)
        || (orden == QLatin1String("pide") && args.size() != 2))
        return uso();
    QString destino = args.takeFirst();
    if (!destino.contains(QLatin1Char('|')))
        destino.prepend(QLatin1String(dde::kProgramaPrincipal) + QLatin1Char('|'));
    dde::EnlaceDde enlace(destino);
    enlace.fijaTiempoMaximo(tiempo);

    if (orden == QLatin1String("poke")) {
        const QString item = args.takeFirst();
        return informa(enlace.poke(item, args.join(QLatin1Char(' '))), destino);
    }
    if (orden == QLatin1String("pide")) {
        QString valor;
        const int estado = informa(enlace.pide(args[0], &valor), destino);
        if (estado == 0)
            escribe(stdout, valor);
        return estado;
    }
    return informa(enlace.ejecuta(args.join(QLatin1Char(' '))), destino);
}
