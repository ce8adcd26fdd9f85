# Helpers shared by the asset tools' CMakeLists.txt files, included by the top
# CMakeLists.txt before the tool folders are added.

# vantrel_asset_tool(<target> <source>...)
# Builds a generator that links the game library and lands in build/tools.
function(vantrel_asset_tool target)
	add_executable(${target} ${ARGN})
	target_link_libraries(${target} PRIVATE vantrel_core)
	set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endfunction()

# vantrel_tool_assets(<target> <tool> <comment> OUTPUTS <file>... [DIR <folder>] [ARGS <arg>...])
# One run of "<tool> <args>..." makes the files; DIR, when given, is made
# first. <target> gathers the files into the asset build.
function(vantrel_tool_assets target tool comment)
	cmake_parse_arguments(PARSE_ARGV 3 GEN "" "DIR" "OUTPUTS;ARGS")
	set(make_dir)
	if(GEN_DIR)
		set(make_dir COMMAND ${CMAKE_COMMAND} -E make_directory ${GEN_DIR})
	endif()
	add_custom_command(OUTPUT ${GEN_OUTPUTS}
		${make_dir}
		COMMAND ${tool} ${GEN_ARGS}
		DEPENDS ${tool}
		COMMENT "${comment}"
		VERBATIM)
	add_custom_target(${target} DEPENDS ${GEN_OUTPUTS})
	add_dependencies(vantrel_assets ${target})
endfunction()

# vantrel_assets_from_list(<tool> <list file> <target> <comment verb>)
# Runs <tool> once per line of <list file> (lines starting with '#' are skipped).
# A line is "<path below assets> <arguments>..."; the tool is called as
# "<tool> <output path> <arguments>...". The outputs are gathered in <target>,
# which the asset build depends on. The target also depends on the tool, so the
# tool is built even while the list is empty, for later lists and its own tests.
function(vantrel_assets_from_list tool list_file target verb)
	set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
	file(STRINGS ${list_file} lines REGEX "^[^#]")
	set(outputs)
	foreach(line ${lines})
		separate_arguments(args UNIX_COMMAND "${line}")
		list(POP_FRONT args name)
		set(out ${VANTREL_ASSET_DIR}/${name})
		get_filename_component(outdir ${out} DIRECTORY)
		add_custom_command(OUTPUT ${out}
			COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
			COMMAND ${tool} ${out} ${args}
			DEPENDS ${tool} ${list_file}
			COMMENT "${verb} ${name}"
			VERBATIM)
		list(APPEND outputs ${out})
	endforeach()
	add_custom_target(${target} DEPENDS ${outputs})
	add_dependencies(${target} ${tool})
	add_dependencies(vantrel_assets ${target})
endfunction()
