#pragma once
// The keying line of a real port, on a port of the serial layer whose line
// changes may come from the keying thread (serie::PuertoDescriptor: an ioctl
// on the device's descriptor, no Qt object). The port opens with both lines
// down, as the serial layer opens every port: the key is up until the first
// unit.

#include "keying/LineaLlave.h"

#include <functional>
#include <memory>

namespace serie { class Puerto; }

namespace keying {

class LineaSerie : public LineaLlave {
public:
    // The port of COMn; null when there is none. Its ponDtr and ponRts must
    // not touch a Qt object: they run on the keying thread.
    using Fabrica = std::function<std::unique_ptr<serie::Puerto>(int numero)>;

    explicit LineaSerie(Fabrica fabrica);
    ~LineaSerie() override;

    bool abre(int puerto, QString *error) override;
    void cierra() override;
    bool abierta() const override;
    void pon(bool dtr, bool alto) override;

private:
    Fabrica fabrica_;
    std::unique_ptr<serie::Puerto> puerto_;
};

} // namespace keying
