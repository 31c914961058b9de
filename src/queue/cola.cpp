/*
 * Each thread starts on the shared queue, empty by zero initialisation.
 */
#include "cola.h"

Cola c;
thread_local constinit Cola* cola_del_hilo = &c;
