import 'package:json_annotation/json_annotation.dart';

part 'demo.g.dart';

@JsonSerializable(explicitToJson: true)
class Demo {
  @JsonKey(name: 'user-name')
  String? userName;
  @JsonKey(name: 'class')
  int? classValue;
  @JsonKey(name: '2nd')
  bool? the2nd;
  String? copyWith;
  String? other;
  bool? identical;
  @JsonKey(name: 'hashCode')
  int? hashCodeValue;
  @JsonKey(name: '')
  String? empty;
  @JsonKey(name: 'it\'s')
  String? itS;
  @JsonKey(name: '\$price')
  double? price;
  @JsonKey(name: 'json')
  DemoJson? jsonValue;

  Demo({
    this.userName,
    this.classValue,
    this.the2nd,
    this.copyWith,
    this.other,
    this.identical,
    this.hashCodeValue,
    this.empty,
    this.itS,
    this.price,
    this.jsonValue,
  });

  factory Demo.fromJson(Map<String, dynamic> json) => _$DemoFromJson(json);

  Map<String, dynamic> toJson() => _$DemoToJson(this);
}

@JsonSerializable()
class DemoJson {
  @JsonKey(name: 'json')
  int? jsonValue;

  DemoJson({this.jsonValue});

  factory DemoJson.fromJson(Map<String, dynamic> json) =>
      _$DemoJsonFromJson(json);

  Map<String, dynamic> toJson() => _$DemoJsonToJson(this);
}
