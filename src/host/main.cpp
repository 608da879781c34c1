/*
 * Gives the program its entry point: JUCE's macro creates and runs zandiro::Zandiro.
 */
#include "host/zandiro_application.h"

START_JUCE_APPLICATION(zandiro::Zandiro)
