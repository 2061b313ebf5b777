# Rig database shared by every book: the rigs, their modes and CAT commands.
# compruebacat refuses the build when a row breaks what the CAT engine needs.
kz40_plantilla(KzCat.Mdb SQL KzCat.sql DESPUES $<TARGET_FILE:compruebacat> DEPENDE compruebacat)
