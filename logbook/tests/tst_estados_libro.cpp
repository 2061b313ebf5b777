// The log book window's state rules: the menu keys at rest and where the
// focus goes after each kind of step.

#include "logbook/EstadosLibro.h"

#include <gtest/gtest.h>

using namespace logbook;

TEST(EstadosLibro, KeysAtRestFollowTheListOnShow)
{
    const CambioBotones sinLista = BotonesEnReposo(false);
    EXPECT_EQ(sinLista.encender, ConjuntoBotones({AltaReg, ConsultaReg, FinClientes}));
    EXPECT_EQ(sinLista.apagar, ConjuntoBotones({Aceptar, Cancelar, Estadistica}));

    const CambioBotones conLista = BotonesEnReposo(true);
    EXPECT_EQ(conLista.encender,
              ConjuntoBotones({AltaReg, ConsultaReg, FinClientes, Amplia, ModificarReg, BorrarReg, Qsl, RecibirQsl,
                               Listar, Estadistica, Ordenar, Cancelar}));
    EXPECT_EQ(conLista.apagar, ConjuntoBotones({Aceptar}));

    // No key is both switched on and off, and the digital keys are the modem's.
    for (const CambioBotones &c : {sinLista, conLista}) {
        EXPECT_TRUE((c.encender & c.apagar).none());
        for (BotonLibro d : {ModosDigitales, CatBoton49})
            EXPECT_FALSE(c.encender.test(size_t(d)) || c.apagar.test(size_t(d)));
    }
    EXPECT_EQ(BotonesApagables(), ~ConjuntoBotones({ModosDigitales, CatBoton49}));
}

TEST(EstadosLibro, FocusByAreaAndState)
{
    using D = DestinoFoco;
    struct Caso {
        QString area, modo;
        bool cajaValida;
        D reposo, trasRig, trasFicha;
    };
    const QString nada;
    const Caso casos[] = {
        {areas::Qso, nada, true, D::AltaReg, D::AltaReg, D::Caja},
        {areas::Qso, estados::Alta, true, D::Caja, D::Caja, D::Caja},
        {areas::Qso, estados::Alta, false, D::Ninguno, D::Ninguno, D::Ninguno},
        {areas::Qso, estados::Consulta, true, D::Caja, D::Caja, D::Caja},
        {areas::Qso, estados::Modificar, true, D::Caja, D::Caja, D::Caja},
        {areas::Qso, estados::Qsl, true, D::Ninguno, D::AltaReg, D::Caja},
        {areas::Qso, estados::EnviarQsl, false, D::Ninguno, D::AltaReg, D::Ninguno},
        {areas::Contactos, nada, true, D::Fila, D::AltaReg, D::Fila},
        {areas::Contactos, estados::Borrar, true, D::Aceptar, D::AltaReg, D::Fila},
        {areas::Contactos, estados::VerMasDatos, true, D::Aceptar, D::AltaReg, D::Fila},
        {areas::Contactos, estados::Modificar, true, D::Ninguno, D::Caja, D::Fila},
        {areas::Cluster, estados::Cluster, true, D::Aceptar, D::Aceptar, D::ListaCluster},
        {areas::Qso, estados::Cluster, true, D::Ninguno, D::Aceptar, D::ListaCluster},
        {QStringLiteral("OTRA"), nada, true, D::Ninguno, D::AltaReg, D::Ninguno},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.area + QLatin1Char('/') + c.modo + (c.cajaValida ? "" : " sin caja")).toStdString());
        EXPECT_EQ(FocoEnReposo(c.area, c.modo, c.cajaValida), c.reposo);
        EXPECT_EQ(FocoTrasRig(c.modo, c.cajaValida), c.trasRig);
        EXPECT_EQ(FocoTrasFicha(c.area, c.modo, c.cajaValida), c.trasFicha);
    }
}
