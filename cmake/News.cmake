# SPDX-License-Identifier: GPL-3.0-or-later
# NEWS.md is the one record of the releases: the package's Debian changelog
# and the metainfo's release notes are written from it. Its form:
#
#   ## 1.1.0 (2026-12-25)        one heading per release, newest first
#   - An item, which may go on   items start with "- "; their lines go on
#     over indented lines.       indented; blank lines separate
#
# Text before the first heading is the file's own introduction and is not
# part of any release. `code` spans become <code> in the metainfo.

# skillcalc_read_news(FILE PREFIX): sets PREFIX_COUNT, and for each release
# I from 0 (newest first) PREFIX_<I>_VERSION, PREFIX_<I>_DATE and
# PREFIX_<I>_ITEMS (a list; semicolons and brackets in an item are held as
# control characters, which _skillcalc_news_restore turns back).
string(ASCII 31 _news_semicolon)
string(ASCII 29 _news_open)
string(ASCII 30 _news_close)

function(skillcalc_read_news file prefix)
    file(READ ${file} text)
    # Semicolons and brackets would split or join list elements: held as
    # control characters until written out (_skillcalc_news_restore).
    string(REPLACE ";" "${_news_semicolon}" text "${text}")
    string(REPLACE "[" "${_news_open}" text "${text}")
    string(REPLACE "]" "${_news_close}" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(count 0)
    set(item "")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(line MATCHES "^## ")
            _skillcalc_news_end_item()
            if(NOT line MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
                message(FATAL_ERROR "${file}:${number}: a release heading is \"## VERSION (YYYY-MM-DD)\", not \"${line}\"")
            endif()
            set(release ${count})
            math(EXPR count "${count} + 1")
            set(${prefix}_${release}_VERSION ${CMAKE_MATCH_1} PARENT_SCOPE)
            set(${prefix}_${release}_DATE ${CMAKE_MATCH_2} PARENT_SCOPE)
            set(items_${release} "")
        elseif(count EQUAL 0)
            # The introduction.
        elseif(line MATCHES "^- (.*)$")
            _skillcalc_news_end_item()
            set(item "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^  +(.*)$" AND NOT item STREQUAL "")
            string(APPEND item " ${CMAKE_MATCH_1}")
        elseif(line STREQUAL "")
            _skillcalc_news_end_item()
        else()
            message(FATAL_ERROR "${file}:${number}: a release holds items (\"- \" and indented lines), not \"${line}\"")
        endif()
    endforeach()
    _skillcalc_news_end_item()
    if(count EQUAL 0)
        message(FATAL_ERROR "${file} names no release")
    endif()
    set(${prefix}_COUNT ${count} PARENT_SCOPE)
    math(EXPR last "${count} - 1")
    foreach(release RANGE ${last})
        if(items_${release} STREQUAL "")
            message(FATAL_ERROR "${file}: release ${${prefix}_${release}_VERSION} has no items")
        endif()
        set(${prefix}_${release}_ITEMS "${items_${release}}" PARENT_SCOPE)
    endforeach()
endfunction()

function(_skillcalc_news_restore variable)
    set(text "${${variable}}")
    string(REPLACE "${_news_semicolon}" ";" text "${text}")
    string(REPLACE "${_news_open}" "[" text "${text}")
    string(REPLACE "${_news_close}" "]" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

macro(_skillcalc_news_end_item)
    if(NOT item STREQUAL "")
        list(APPEND items_${release} "${item}")
        set(item "")
    endif()
endmacro()

# skillcalc_news_day_name(DATE OUT): "Fri, 25 Dec 2026", the form of a
# Debian changelog's date line.
function(skillcalc_news_day_name date out)
    string(REGEX MATCH "^([0-9]+)-0*([0-9]+)-0*([0-9]+)$" _ "${date}")
    set(year ${CMAKE_MATCH_1})
    set(y ${CMAKE_MATCH_1})
    set(m ${CMAKE_MATCH_2})
    set(d ${CMAKE_MATCH_3})
    # Days since 1970-01-01 (a Thursday) of the proleptic Gregorian calendar.
    if(m LESS_EQUAL 2)
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR yoe "${y} - ${era} * 400")
    if(m GREATER 2)
        math(EXPR mp "${m} - 3")
    else()
        math(EXPR mp "${m} + 9")
    endif()
    math(EXPR doy "(153 * ${mp} + 2) / 5 + ${d} - 1")
    math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
    math(EXPR days "${era} * 146097 + ${doe} - 719468")
    math(EXPR weekday "(${days} + 4) % 7")
    set(days_list "Sun;Mon;Tue;Wed;Thu;Fri;Sat")
    list(GET days_list ${weekday} day)
    set(months "Jan;Feb;Mar;Apr;May;Jun;Jul;Aug;Sep;Oct;Nov;Dec")
    math(EXPR month_index "${m} - 1")
    list(GET months ${month_index} month)
    set(${out} "${day}, ${d} ${month} ${year}" PARENT_SCOPE)
endfunction()

# skillcalc_news_wrap(TEXT FIRST REST WIDTH OUT): TEXT in lines of at most
# WIDTH characters where its words allow, the first led by FIRST, the others
# by REST.
function(skillcalc_news_wrap text first rest width out)
    string(REGEX REPLACE " +" ";" words "${text}")
    set(result "")
    set(line "${first}")
    set(lead "${first}")
    foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" length)
        if(line STREQUAL lead)
            string(APPEND line "${word}")
        elseif(length GREATER width)
            string(APPEND result "${line}\n")
            set(line "${rest}${word}")
            set(lead "${rest}")
        else()
            string(APPEND line " ${word}")
        endif()
    endforeach()
    string(APPEND result "${line}\n")
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# skillcalc_news_changelog(PREFIX PACKAGE MAINTAINER OUT [REVISION]): the
# releases read by skillcalc_read_news as a Debian changelog; with REVISION
# each version gets that Debian revision ("1.1.0-1"), as the source
# package's debian/changelog has it.
function(skillcalc_news_changelog prefix package maintainer out)
    set(revision "")
    if(ARGC GREATER 4 AND NOT ARGV4 STREQUAL "")
        set(revision "-${ARGV4}")
    endif()
    set(text "")
    math(EXPR last "${${prefix}_COUNT} - 1")
    foreach(release RANGE ${last})
        string(APPEND text "${package} (${${prefix}_${release}_VERSION}${revision}) unstable; urgency=medium\n\n")
        foreach(item IN LISTS ${prefix}_${release}_ITEMS)
            string(REPLACE "`" "" item "${item}")
            skillcalc_news_wrap("${item}" "  * " "    " 79 wrapped)
            string(APPEND text "${wrapped}")
        endforeach()
        skillcalc_news_day_name(${${prefix}_${release}_DATE} day)
        string(APPEND text "\n -- ${maintainer}  ${day} 00:00:00 +0000\n")
        if(release LESS last)
            string(APPEND text "\n")
        endif()
    endforeach()
    _skillcalc_news_restore(text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# skillcalc_news_releases_xml(PREFIX INDENT OUT): the releases as the
# metainfo's <release> elements, each item a list entry of its description.
function(skillcalc_news_releases_xml prefix indent out)
    set(xml "")
    math(EXPR last "${${prefix}_COUNT} - 1")
    foreach(release RANGE ${last})
        string(APPEND xml "${indent}<release version=\"${${prefix}_${release}_VERSION}\" date=\"${${prefix}_${release}_DATE}\">\n")
        string(APPEND xml "${indent}  <description>\n${indent}    <ul>\n")
        foreach(item IN LISTS ${prefix}_${release}_ITEMS)
            string(REPLACE "&" "&amp;" item "${item}")
            string(REPLACE "<" "&lt;" item "${item}")
            string(REPLACE ">" "&gt;" item "${item}")
            string(REGEX REPLACE "`([^`]*)`" "<code>\\1</code>" item "${item}")
            string(APPEND xml "${indent}      <li>${item}</li>\n")
        endforeach()
        string(APPEND xml "${indent}    </ul>\n${indent}  </description>\n${indent}</release>\n")
    endforeach()
    _skillcalc_news_restore(xml)
    set(${out} "${xml}" PARENT_SCOPE)
endfunction()

# Run as a script (cmake -P) at build time: writes the changelog and the
# metainfo from NEWS.
#   -DNEWS=FILE -DPACKAGE=NAME -DMAINTAINER=TEXT -DCHANGELOG=OUT
#   [-DREVISION=N] (the Debian revision of every version, for debian/changelog)
#   [-DMETAINFO_IN=TEMPLATE -DMETAINFO=OUT] (the template's @RELEASES@ is replaced)
# debian/changelog is this changelog with revision 1, kept in the tree since
# dpkg-buildpackage reads it before anything is built:
#   cmake -DNEWS=NEWS.md -DPACKAGE=skillcalc "-DMAINTAINER=..." -DREVISION=1 \
#         -DCHANGELOG=debian/changelog -P cmake/News.cmake
# (the test debian_changelog says when it is due, with the exact command).
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    skillcalc_read_news(${NEWS} news)
    skillcalc_news_changelog(news ${PACKAGE} "${MAINTAINER}" changelog "${REVISION}")
    file(WRITE ${CHANGELOG} "${changelog}")
    if(METAINFO)
        skillcalc_news_releases_xml(news "    " RELEASES)
        string(REGEX REPLACE "\n$" "" RELEASES "${RELEASES}")
        configure_file(${METAINFO_IN} ${METAINFO} @ONLY)
    endif()
endif()
