# The folders from the bottom up. A folder's sources and tests include, and
# its libraries link, only its own folder and the folders before it here;
# what two folders share goes down to the lower of them (or below both).
# tst_capas (cmake/CompruebaCapas.cmake) holds every folder to this order.
# The folders of KZ40_FUERA_DE_CAPAS stand outside it: small programs and
# benchmarks that may use any folder (a test may run a tool, as the rig tests
# run the simulator), and the shipped data.
set(KZ40_CAPAS
  platform             # the platform layers: database, widgets, serial, sound, modem ...
  callsigns            # callsigns, countries, locators, decimal and date texts
  contestlists
  labelstore           # the label tables, their layouts and sample layouts
  rig                  # the rig engine and its panel, the COM port survey
  shell                # the shared session, the schema steps, the main window
  imports
  qso                  # the QSO record and the logging-window bases
  contestdefs
  keying
  geo
  labelprint
  stations
  scoring
  digital
  labeldesign
  ConfigurarConcurso
  cluster
  ownstation
  logbook
  contestlog
  nets
  qsl
  contestout
  app)                 # the composition and the entry points

set(KZ40_FUERA_DE_CAPAS tools bench data)
