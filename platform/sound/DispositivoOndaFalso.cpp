#include "platform/sound/DispositivoOndaFalso.h"

namespace sonido {

DispositivoOndaFalso::DispositivoOndaFalso(RelojSonido &reloj, QObject *parent)
    : DispositivoOnda(parent), reloj_(reloj)
{
}

DispositivoOndaFalso::~DispositivoOndaFalso()
{
    for (int id : std::as_const(pendientes_))
        reloj_.cancela(id);
}

void DispositivoOndaFalso::olvida(int id)
{
    pendientes_.remove(id);
}

void DispositivoOndaFalso::salida(const OndaPcm &onda, qint64 desdeMs)
{
    inicioSalida_ = reloj_.ahoraMs();
    reproducciones.push_back({fichero(), onda.datos, inicioSalida_});
    const bool bien = !tarjetaFalla;
    const qint64 dura = bien ? qMax<qint64>(0, onda.duracionMs() - desdeMs) : 0;
    auto id = std::make_shared<int>(0);
    *id = reloj_.programa(dura, [this, id, bien] {
        olvida(*id);
        fin_ = 0;
        finSalida(bien);
    });
    fin_ = *id;
    pendientes_.insert(*id);
}

void DispositivoOndaFalso::paraSalida()
{
    if (fin_) {
        reloj_.cancela(fin_);
        olvida(fin_);
        fin_ = 0;
    }
}

qint64 DispositivoOndaFalso::transcurridoSalida() const
{
    return reloj_.ahoraMs() - inicioSalida_;
}

bool DispositivoOndaFalso::entrada(const FormatoPcm &formato)
{
    if (tarjetaFalla)
        return false;
    capturando_ = true;
    formatoEntrada_ = formato;
    inicioEntrada_ = reloj_.ahoraMs();
    return true;
}

QByteArray DispositivoOndaFalso::paraEntrada()
{
    const qint64 n = capturado();
    capturando_ = false;
    return QByteArray(int(n), '\0');
}

qint64 DispositivoOndaFalso::capturado() const
{
    if (!capturando_)
        return 0;
    return (reloj_.ahoraMs() - inicioEntrada_) * formatoEntrada_.muestreo / 1000 * formatoEntrada_.bloque();
}

void DispositivoOndaFalso::difiere(std::function<void()> f)
{
    auto id = std::make_shared<int>(0);
    *id = reloj_.programa(0, [this, id, f = std::move(f)] {
        olvida(*id);
        f();
    });
    pendientes_.insert(*id);
}

} // namespace sonido
