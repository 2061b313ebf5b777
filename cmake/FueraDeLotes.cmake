# Sources compiled on their own in a unity build (KZ40_UNITY): each one
# repeats, in an anonymous namespace or as a file-static, a name that another
# source of its target also defines. A new source that clashes so goes here
# (or gets a name of its own); the unity build of .ci/run finds it.
set(KZ40_FUERA_DE_LOTES
  contestlog/tests/tst_entrada_concurso.cpp
  contestlog/tests/tst_flogconcurso_rig.cpp
  contestout/FilasListado.cpp
  contestout/tests/tst_ficheros_concurso.cpp
  geo/GeoMapas.cpp
  imports/ConversionVersion.cpp
  keying/ConfigCq.cpp
  keying/ConfiguracionCw.cpp
  keying/DatosConfigCw.cpp
  labelstore/ListadoEtiquetas.cpp
  labelstore/tests/tst_paginas_qsl.cpp
  logbook/ListadoLibro.cpp
  logbook/QslLibro.cpp
  logbook/tests/tst_flibrog_valores.cpp
  platform/modem/Transmisor.cpp
  qso/CajasQso.cpp
  qso/VentanaRegistro.cpp
  rig/ComprobadorCat.cpp
  rig/Icom.cpp
  rig/Kenwood.cpp
  rig/MotorCat.cpp
  rig/PulsaBotonCat.cpp
  rig/Yaesu.cpp
  shell/tests/tst_estacion_base.cpp
  stations/ResultadoEstaciones.cpp
)
