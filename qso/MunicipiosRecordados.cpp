#include "qso/MunicipiosRecordados.h"

namespace qso {

void MunicipiosRecordados::olvidaEstacion()
{
    CabeceraMunicipio.clear();
    CodigoMunicipioAnterior.clear();
    NombreMunicipioBuscado.clear();
    CodigoMunicipioBuscado.clear();
    estacion_ = {};
}

void MunicipiosRecordados::olvidaQso()
{
    CabeceraPoblacion.clear();
    CodigoPoblacionAnterior.clear();
    NombrePoblacionBuscado.clear();
    CodigoPoblacionBuscado.clear();
    qso_ = {};
}

void MunicipiosRecordados::olvida()
{
    olvidaEstacion();
    olvidaQso();
}

void MunicipiosRecordados::recuerdaEstacion(const QString &municipio, const QString &poblacion)
{
    olvidaEstacion();
    CabeceraMunicipio = municipio;
    NombreMunicipioBuscado = poblacion;
}

void MunicipiosRecordados::recuerdaQso(const QString &municipio, const QString &poblacion)
{
    olvidaQso();
    CabeceraPoblacion = municipio;
    NombrePoblacionBuscado = poblacion;
}

QString MunicipiosRecordados::locatorEstacion() const
{
    return !CodigoMunicipioBuscado.isEmpty() ? CodigoMunicipioBuscado : CodigoMunicipioAnterior;
}

QString MunicipiosRecordados::locatorQso() const
{
    return !CodigoPoblacionBuscado.isEmpty() ? CodigoPoblacionBuscado : CodigoPoblacionAnterior;
}

QString MunicipiosRecordados::regla(Puesto &p, const QString &hallado, const QString &actual)
{
    if (!hallado.isEmpty()) {
        if (!p.activo || actual != p.puesto)
            p.previo = actual;
        p.activo = true;
        p.puesto = hallado;
        return hallado;
    }
    if (p.activo && actual == p.puesto) {
        p.activo = false;
        return p.previo;
    }
    return actual;
}

} // namespace qso
