# Kolvrane.vst3 and Kolvrane.lv2 beside Kolvrane.so in build/plugin. Only the format wrappers are
# compiled here: the processor, its resources and JUCE's modules come from the shared code
# library, and the VST 2.4 entry layer stays with the VST 2.4 module.

set(kolvrane_plugin_dir ${CMAKE_BINARY_DIR}/plugin)

# VST3 parameter ids are the host indices 0..21, as in the VST 2.4 build, rather than hashes:
# the numbers hosts store for automation can then never move.
target_compile_definitions(Kolvrane_VST3 PRIVATE JUCE_FORCE_USE_LEGACY_PARAM_IDS=1)
set_target_properties(Kolvrane_VST3 PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${kolvrane_plugin_dir}/Kolvrane.vst3/Contents/${CMAKE_SYSTEM_PROCESSOR}-linux)

# Debian's JUCE settles the URI before the generated defines are read, so it is set here, for
# the wrapper and for the plug-in utilities of the shared code, which check that it is set.
target_compile_definitions(Kolvrane_LV2 PRIVATE JucePlugin_LV2URI="${KOLVRANE_LV2_URI}")
get_target_property(plugin_utility_sources juce_audio_plugin_client_utils INTERFACE_SOURCES)
set_property(SOURCE ${plugin_utility_sources} TARGET_DIRECTORY Kolvrane APPEND
    PROPERTY COMPILE_DEFINITIONS JucePlugin_LV2URI="${KOLVRANE_LV2_URI}")
set_target_properties(Kolvrane_LV2 PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${kolvrane_plugin_dir}/Kolvrane.lv2)
# The Turtle generator runs the plug-in inside the bundle, whose instance then leaves its user
# settings there: a bundle must not ship them.
add_custom_command(TARGET Kolvrane_LV2 POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E rm -f ${kolvrane_plugin_dir}/Kolvrane.lv2/Kolvrane.ini
    VERBATIM)
