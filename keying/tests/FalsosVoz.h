#pragma once
// Fakes of the voice call: a push-to-talk that writes down each edge with
// the clock's time, and a sounds database whose every sound is told apart
// by its samples, so a play on the fake device reads back as its name.

#include "keying/PttLlamada.h"

#include "platform/db/Database.h"
#include "platform/sound/DispositivoOnda.h"
#include "platform/sound/DispositivoOndaFalso.h"
#include "platform/sound/OndaPcm.h"
#include "platform/sound/RelojSonido.h"

#include <QHash>
#include <QStringList>

namespace pruebas_voz {

class PttFalso : public keying::PttLlamada {
public:
    explicit PttFalso(sonido::RelojSonido &reloj) : reloj_(reloj) {}
    bool activa(int puerto, bool rts) override
    {
        if (puerto == puertoAusente)
            return false;
        flancos << QStringLiteral("%1 on COM%2 %3").arg(reloj_.ahoraMs()).arg(puerto).arg(rts ? "RTS" : "DTR");
        return true;
    }
    void desactiva(int puerto, bool rts) override
    {
        flancos << QStringLiteral("%1 off COM%2 %3").arg(reloj_.ahoraMs()).arg(puerto).arg(rts ? "RTS" : "DTR");
    }
    QStringList flancos;
    int puertoAusente = 9;

private:
    sonido::RelojSonido &reloj_;
};

// A sound of `ms` milliseconds whose samples carry `marca`.
inline sonido::OndaPcm Sonido(int ms, int marca)
{
    sonido::OndaPcm o;
    o.formato = {1, 8000, 8};
    o.datos = QByteArray(8 * ms, char(marca));
    return o;
}

// AdmClusvar.Mdb with the named sounds: each 100 ms long, told apart by its
// samples; `nombreDe` gives the name back from what the device played.
class SonidosPrueba {
public:
    SonidosPrueba(const QString &ruta, const QStringList &nombres)
    {
        db::Database b = db::Database::create(ruta);
        b.executeScript(QStringLiteral("CREATE TABLE Sonidos (Sonido TEXT(20) COLLATE JET, Fichero LONGBINARY);"));
        int marca = 1;
        b.beginTrans();
        for (const QString &n : nombres) {
            const sonido::OndaPcm o = Sonido(100, marca++);
            b.execute(QStringLiteral("INSERT INTO Sonidos VALUES (?, ?)"), {n, sonido::EscribeOnda(o)});
            nombres_.insert(o.datos, n);
        }
        b.commitTrans();
        nombres_.insert(sonido::TonoPorDefecto().datos, QStringLiteral("<tono>"));
    }
    void nombra(const QByteArray &datos, const QString &nombre) { nombres_.insert(datos, nombre); }
    // What the device played, by name, with the start time when asked.
    QStringList oidos(const sonido::DispositivoOndaFalso &d, bool tiempos = false) const
    {
        QStringList r;
        for (const auto &p : d.reproducciones) {
            const QString n = nombres_.value(p.datos, QStringLiteral("?"));
            r << (tiempos ? QStringLiteral("%1 %2").arg(p.inicioMs).arg(n) : n);
        }
        return r;
    }

private:
    QHash<QByteArray, QString> nombres_;
};

} // namespace pruebas_voz
