#include "platform/pruebas/PantallaX.h"

#include "platform/print/ImpresoraSistema.h"
#include "platform/sound/Tarjetas.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/Mensajes.h"
#include "platform/pruebas/RevisorVentana.h"
#include "platform/ui/TraduccionesQt.h"

#include <QApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QVector>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <xcb/xcb.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pruebas {

namespace {

// A child process with its output discarded, ended with the test program.
pid_t lanzaHijo(const std::vector<std::string> &args, int guarda = -1)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int nulo = open("/dev/null", O_RDWR);
    dup2(nulo, 0);
    dup2(nulo, 1);
    dup2(nulo, 2);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != guarda)
            close(fd);
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

void termina(int &pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int estado = 0;
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, &estado, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &estado, 0);
    pid = -1;
}

// Whether a window manager has announced itself on the root window.
bool hayGestor()
{
    FILE *f = popen("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r");
    if (!f)
        return false;
    char linea[256] = {0};
    const bool leido = fgets(linea, sizeof linea, f) != nullptr;
    pclose(f);
    return leido && std::strstr(linea, "window id") != nullptr;
}

} // namespace

QSize tamanoPantallaPedido(int argc, char **argv)
{
    QString pedido = QString::fromLocal8Bit(qgetenv("KZ40_PANTALLA"));
    for (int i = 1; i < argc; ++i)
        if (QString a = QString::fromLocal8Bit(argv[i]); a.startsWith(QLatin1String("--pantalla=")))
            pedido = a.mid(11);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)")).match(pedido);
    if (m.hasMatch())
        return QSize(m.captured(1).toInt(), m.captured(2).toInt());
    return QSize(1024, 768);
}

ServidorX::ServidorX(QSize tamano)
{
    int tubo[2];
    if (pipe(tubo) != 0) {
        error_ = QStringLiteral("no se puede crear la tubería para Xvfb");
        return;
    }
    const std::string pantalla = std::to_string(tamano.width()) + "x" + std::to_string(tamano.height()) + "x24";
    // No server-side key repeat: on a loaded machine the tool that types can
    // be held up between a key's press and its release long enough for the
    // server to repeat the key, and a box would take "33" for a typed "3".
    xvfb_ = lanzaHijo({"Xvfb", "-displayfd", std::to_string(tubo[1]), "-screen", "0", pantalla, "-nolisten", "tcp",
                       "-noreset", "-ardelay", "3600000"},
                      tubo[1]);
    close(tubo[1]);
    std::string numero;
    pollfd p{tubo[0], POLLIN, 0};
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < 15000 && numero.find('\n') == std::string::npos) {
        if (poll(&p, 1, 200) > 0) {
            char c[32];
            const ssize_t n = read(tubo[0], c, sizeof c);
            if (n <= 0)
                break;
            numero.append(c, size_t(n));
        }
    }
    close(tubo[0]);
    if (numero.find('\n') == std::string::npos) {
        error_ = QStringLiteral("Xvfb no ha dicho su número de pantalla");
        return;
    }
    display_ = QStringLiteral(":") + QString::fromStdString(numero).trimmed();
    qputenv("DISPLAY", display_.toLocal8Bit());
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("QT_QPA_PLATFORM", "xcb");

    gestor_ = lanzaHijo({"openbox", "--sm-disable"});
    reloj.restart();
    while (!hayGestor() && reloj.elapsed() < 10000)
        usleep(50000);
    if (!hayGestor()) {
        error_ = QStringLiteral("openbox no ha arrancado en %1").arg(display_);
        return;
    }
    listo_ = true;
}

ServidorX::~ServidorX()
{
    termina(gestor_);
    termina(xvfb_);
}

int ejecutaEnX(int argc, char **argv)
{
    ServidorX servidor(tamanoPantallaPedido(argc, argv));
    if (!servidor.listo()) {
        std::fprintf(stderr, "Sin servidor X: %s\n", qPrintable(servidor.error()));
        return 1;
    }
    ui::fijaIdiomaEspanol();
    int resultado = 0;
    {
        ui::Aplicacion app(argc, argv);
        ui::fijaFuentePrograma();
        ::testing::InitGoogleTest(&argc, argv);
        ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
        impresion::fijaFuenteImpresora([](QPrinter::PrinterMode) { return std::unique_ptr<QPrinter>(); });
        sonido::fijaFuenteTarjetas([] { return sonido::Tarjetas{}; });
        resultado = RUN_ALL_TESTS();
    }
    return resultado;
}

void esperaAlServidorX()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    // The reply to a request comes after every event the server sent before
    // it; Qt's reader thread takes those off the connection and the loop
    // below hands them to their widgets.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(10);
    }
}

namespace {

xcb_atom_t atomo(xcb_connection_t *c, const char *nombre)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nombre)), nombre), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

} // namespace

void pideCierre(QWidget *ventana)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c || !ventana)
        return;
    xcb_client_message_event_t m;
    std::memset(&m, 0, sizeof m);
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = xcb_window_t(ventana->winId());
    m.type = atomo(c, "WM_PROTOCOLS");
    m.data.data32[0] = atomo(c, "WM_DELETE_WINDOW");
    m.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, m.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&m));
    xcb_flush(c);
    esperaAlServidorX();
}

void pulsaAltF4(QWidget *ventana)
{
    if (!ventana)
        return;
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                                  QString::number(ventana->winId())});
    esperaAlServidorX();
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
    esperaAlServidorX();
}

bool esperaVentanaQuieta(QWidget *ventana, int limiteMs)
{
    QPointer<QWidget> w(ventana);
    if (!w || !QTest::qWaitForWindowExposed(w, limiteMs))
        return false;
    QElapsedTimer reloj;
    reloj.start();
    QRect antes = w->frameGeometry();
    int iguales = 0;
    while (reloj.elapsed() < limiteMs) {
        QTest::qWait(60);
        if (!w)
            return false;
        const QRect ahora = w->frameGeometry();
        // Framed (the window manager has reparented it) and still.
        if (ahora == antes && ahora != w->geometry()) {
            if (++iguales >= 4)
                return true;
        } else {
            iguales = 0;
        }
        antes = ahora;
    }
    return false;
}

namespace {

class Escucha : public QObject {
public:
    explicit Escucha(QWidget *control) : control_(control) {}
    bool clic = false;
    bool tecla = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || !control_)
            return false;
        if (e->type() == QEvent::MouseButtonPress && (w == control_ || control_->isAncestorOf(w)))
            clic = true;
        if (e->type() == QEvent::KeyPress && w->window() == control_->window())
            tecla = true;
        return false;
    }

private:
    QPointer<QWidget> control_;
};

bool esperaHasta(const bool &hecho, int limiteMs)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!hecho && reloj.elapsed() < limiteMs)
        QTest::qWait(20);
    return hecho;
}

} // namespace

QString recibeClicYTecla(QWidget *control, const QString &tecla)
{
    if (!control || !control->isVisible())
        return QStringLiteral("el control no está a la vista");
    Escucha escucha(control);
    qApp->installEventFilter(&escucha);
    const QPoint centro = control->mapToGlobal(control->rect().center());
    QString fallo;
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(centro.x()),
                       QString::number(centro.y()), QStringLiteral("click"), QStringLiteral("1")});
    if (!esperaHasta(escucha.clic, 2000))
        fallo = QStringLiteral("%1 no recibe el clic").arg(control->metaObject()->className());
    if (control) {
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), tecla});
        if (!esperaHasta(escucha.tecla, 2000))
            fallo += (fallo.isEmpty() ? QString() : QStringLiteral("; ")) +
                     QStringLiteral("la ventana no recibe la tecla %1").arg(tecla);
    }
    qApp->removeEventFilter(&escucha);
    return fallo;
}

namespace {

struct EstadoControl {
    QPointer<QWidget> w;
    QRect geometria;
    qreal puntos;
};

QVector<EstadoControl> estadoControles(QWidget *ventana)
{
    QVector<EstadoControl> v;
    for (QWidget *w : ventana->findChildren<QWidget *>())
        if (w->isVisible() && !w->isWindow())
            v.push_back({w, w->geometry(), w->font().pointSizeF()});
    return v;
}

} // namespace

QStringList maximizaYRestaura(QWidget *ventana)
{
    QStringList fallos;
    esperaVentanaQuieta(ventana);
    const QSize normal = ventana->size();
    const QVector<EstadoControl> antes = estadoControles(ventana);
    ventana->showMaximized();
    if (!QTest::qWaitFor([&] { return ventana->isMaximized() && ventana->size() != normal; }, 5000))
        return {QStringLiteral("la ventana no se maximiza")};
    esperaVentanaQuieta(ventana);
    if (ventana->width() > normal.width()) {
        int crecidas = 0;
        for (const EstadoControl &c : antes)
            if (c.w && c.w->font().pointSizeF() > c.puntos)
                ++crecidas;
        if (crecidas == 0)
            fallos << QStringLiteral("maximizada, ninguna fuente crece");
    }
    ventana->showNormal();
    if (!QTest::qWaitFor([&] { return !ventana->isMaximized() && ventana->size() == normal; }, 5000))
        fallos << QStringLiteral("restaurada, la ventana no vuelve a %1×%2 (está en %3×%4)")
                      .arg(normal.width())
                      .arg(normal.height())
                      .arg(ventana->width())
                      .arg(ventana->height());
    esperaVentanaQuieta(ventana);
    for (const EstadoControl &c : antes) {
        if (!c.w)
            continue;
        if (c.w->geometry() != c.geometria || c.w->font().pointSizeF() != c.puntos)
            fallos << QStringLiteral("restaurada, %1 no vuelve a su sitio o su fuente").arg(nombreControl(c.w));
    }
    return fallos;
}

bool capturaPantalla(const QString &ruta)
{
    QScreen *pantalla = QGuiApplication::primaryScreen();
    if (!pantalla)
        return false;
    QDir().mkpath(QFileInfo(ruta).path());
    return pantalla->grabWindow(0).save(ruta, "PNG");
}

void capturaSiSePide(const QString &nombre)
{
    const QString carpeta = QString::fromLocal8Bit(qgetenv("KZ40_CAPTURAS"));
    if (carpeta.isEmpty())
        return;
    QTest::qWait(150);
    capturaPantalla(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}

} // namespace pruebas
