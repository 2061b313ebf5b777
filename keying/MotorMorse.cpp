#include "keying/MotorMorse.h"

#include "keying/TablaMorse.h"

namespace keying {

MotorMorse::MotorMorse(RelojLlave &reloj, QObject *parent) : QObject(parent), reloj_(reloj) {}

MotorMorse::~MotorMorse()
{
    detiene();
}

int MotorMorse::inicia(const QString &unidades, int ppm, bool dtr, LineaLlave &linea)
{
    detiene();
    {
        std::lock_guard<std::mutex> g(cerrojo_);
        parar_ = false;
        linea_ = &linea;
        dtr_ = dtr;
    }
    ppm_.store(ppm);
    const int envio = ++envio_;
    hilo_ = std::thread(&MotorMorse::bucle, this, unidades, dtr, &linea, envio);
    return envio;
}

void MotorMorse::detiene()
{
    {
        std::lock_guard<std::mutex> g(cerrojo_);
        parar_ = true;
        if (linea_) {
            linea_->pon(dtr_, false);
            linea_->pon(!dtr_, false);
        }
    }
    if (hilo_.joinable())
        hilo_.join();
    std::lock_guard<std::mutex> g(cerrojo_);
    linea_ = nullptr;
}

void MotorMorse::espera()
{
    if (hilo_.joinable())
        hilo_.join();
}

void MotorMorse::bucle(QString unidades, bool dtr, LineaLlave *linea, int envio)
{
    reloj_.preparaHilo();
    const std::int64_t inicio = reloj_.ahora();
    int relleno = RellenoPunto(ppm_.load());
    qint64 caracteres = relleno;   // the key-up unit that follows the start
    int espacios = 0;
    for (int k = 0; k < unidades.size(); ++k) {
        reloj_.esperaHasta(inicio + NanosCaracteres(caracteres));
        const bool llave = unidades.at(k) == QLatin1Char('1');
        {
            std::lock_guard<std::mutex> g(cerrojo_);
            if (parar_)
                return;
            linea->pon(dtr, llave);
        }
        emit unidad(envio, k, llave);
        if (!llave && ++espacios > 1) {
            espacios = 0;
            const int nuevo = RellenoPunto(ppm_.load());
            if (nuevo > 0)
                relleno = nuevo;
        }
        caracteres += relleno;
    }
    reloj_.esperaHasta(inicio + NanosCaracteres(caracteres));
    {
        std::lock_guard<std::mutex> g(cerrojo_);
        if (parar_)
            return;
        linea->pon(dtr, false);
    }
    emit finPuerto(envio);
}

} // namespace keying
