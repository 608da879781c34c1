# JUCE's modules are INTERFACE targets whose sources compile into whatever links
# them. Compile them once into two static libraries and link those everywhere,
# so the app, the command line and the tests share one build of each module.
find_package(JUCE CONFIG REQUIRED)

# JACK needs only its header at build time (libjack-jackd2-dev); without it the
# build goes on with ALSA alone and says so.
find_path(ZANDIRO_JACK_HEADER_DIR jack/jack.h)
if(ZANDIRO_JACK_HEADER_DIR)
  set(zandiro_jack JUCE_JACK=1 JUCE_JACK_CLIENT_NAME="Zandiro")
else()
  message(WARNING "jack/jack.h not found (package libjack-jackd2-dev): built without JACK")
  set(zandiro_jack JUCE_JACK=0)
endif()

set(ZANDIRO_JUCE_DEFS
    JUCE_WEB_BROWSER=0 JUCE_USE_CURL=0 JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0
    JUCE_USE_LAME_AUDIO_FORMAT=0 JUCE_MODAL_LOOPS_PERMITTED=0 JUCE_STANDALONE_APPLICATION=1
    JUCE_APPLICATION_NAME_STRING="Zandiro" JUCE_APPLICATION_VERSION_STRING="${PROJECT_VERSION}"
    JUCE_ALSA_MIDI_NAME="Zandiro" ${zandiro_jack})

# No GUI: audio and MIDI devices, DSP blocks, audio formats, MidiFile. JACK is
# compiled in but libjack is opened only at run time, so a machine without it
# still starts (with ALSA alone).
add_library(zandiro_juce_media STATIC)
target_link_libraries(zandiro_juce_media
    PRIVATE juce::juce_audio_devices juce::juce_audio_formats juce::juce_dsp
    PUBLIC juce::juce_recommended_config_flags)
target_compile_definitions(zandiro_juce_media PUBLIC ${ZANDIRO_JUCE_DEFS})
# Code that links the library sees the modules' headers and settings.
target_include_directories(zandiro_juce_media
    INTERFACE $<TARGET_PROPERTY:zandiro_juce_media,INCLUDE_DIRECTORIES>)
target_compile_definitions(zandiro_juce_media
    INTERFACE $<TARGET_PROPERTY:zandiro_juce_media,COMPILE_DEFINITIONS>)
# JUCE's own sources are not ours to warn about.
target_compile_options(zandiro_juce_media PRIVATE -w)

# The window and its controls. Debian's JUCE links the system libpng and libjpeg.
add_library(zandiro_juce_gui STATIC)
target_link_libraries(zandiro_juce_gui
    PRIVATE juce::juce_gui_extra juce::juce_audio_utils
    PUBLIC zandiro_juce_media png jpeg)
target_include_directories(zandiro_juce_gui
    INTERFACE $<TARGET_PROPERTY:zandiro_juce_gui,INCLUDE_DIRECTORIES>)
target_compile_definitions(zandiro_juce_gui
    INTERFACE $<TARGET_PROPERTY:zandiro_juce_gui,COMPILE_DEFINITIONS>)
target_compile_options(zandiro_juce_gui PRIVATE -w)
# A failure while the window paints reaches the application, which puts its
# error screen up instead of ending. The windows carry no toolkit badge: the
# project is under the GPL, which lets it leave the badge out.
target_compile_definitions(zandiro_juce_gui PRIVATE JUCE_CATCH_UNHANDLED_EXCEPTIONS=1
                           JUCE_DISPLAY_SPLASH_SCREEN=0)
