#include "contestlists/ListasConcurso.h"

namespace contestlists {

void VaciaListasInactivas(ListasConcurso &l, const OpcionesListas &o)
{
    if (!o.ProvPorBanda && !o.CadaProv) {
        l.ListaProv.clear();
        l.ListaExProv.clear();
    }
    if (!o.DistritoPorBanda && !o.CadaDistrito) {
        l.ListaDistritos.clear();
        l.ListaExDistritos.clear();
    }
    if ((!o.PaisPorBanda && !o.CadaPais) || !o.ExcluirPais)
        l.ListaExPaises.clear();
    if ((!o.CqPorBanda && !o.CadaCq) || !o.ExcluirCq)
        l.ListaExZonasCq.clear();
    if ((!o.PrefijoPorBanda && !o.CadaPrefijo) || !o.ExcluirPrefijo)
        l.ListaExPrefijos.clear();
    if (o.RecibePuntos == QLatin1String("NO")) {
        l.ListaEstEsp.clear();
        l.ListaPreEsp.clear();
        l.ListaDistEsp.clear();
        l.ListaProvEsp.clear();
        l.ListaBandaEsp.clear();
        l.ListaPuntosEsp.clear();
        l.ListaPuntosRefEsp.clear();
    }
}

} // namespace contestlists
